#!/usr/bin/env bash
# Prints the web client's benchmark figures (Node): packets and megabytes per second through
# the packet framer, and through framer, line router and store. Nothing here passes or fails.
set -euo pipefail
cd "$(dirname "$0")/../webclient"
if [ ! -d node_modules ]; then
  npm ci --no-audit --no-fund
fi
echo "=== web client: game link stream"
npm run --silent bench

echo "=== web client: the chat's Markdown on ordinary and hostile lines"
npm run --silent bench:markdown

echo "=== web client in Chromium: game link stream through the real page"
cd ../e2e
if [ ! -d node_modules ]; then
  npm ci --no-audit --no-fund
fi
npm run --silent bench

echo "=== web client in Chromium: the Modern chat under a burst and a steady stream"
npm run --silent bench:chat

echo "=== web client in Chromium: hostile chat lines painted"
npm run --silent bench:chat-markdown

echo "=== weather overlay in Chromium"
npm run --silent bench:weather

echo "=== web client in Chromium: a line of one long run without blanks"
npm run --silent bench:long-runs
