// The web-app manifest and the web server rules of web builds.
import { readFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import { describe, expect, it } from 'vitest';

const read = (path: string) => readFileSync(fileURLToPath(new URL(`../public/${path}`, import.meta.url)), 'utf8');

describe('manifest.json', () => {
  it('has every member in order', () => {
    const manifest = JSON.parse(read('manifest.json')) as Record<string, unknown>;
    expect(Object.keys(manifest)).toEqual([
      'id',
      'short_name',
      'name',
      'description',
      'icons',
      'start_url',
      'scope',
      'display',
      'theme_color',
      'background_color',
    ]);
    expect(manifest).toEqual({
      id: './',
      short_name: 'Morvendel',
      name: 'Morvendel',
      description: 'Classic multiplayer fantasy RPG',
      icons: [
        { src: 'icons/icon-192.png', sizes: '192x192', type: 'image/png', purpose: 'any' },
        { src: 'icons/icon-512.png', sizes: '512x512', type: 'image/png', purpose: 'any' },
        { src: 'icons/icon-512.png', sizes: '512x512', type: 'image/png', purpose: 'maskable' },
        { src: 'favicon.ico', sizes: '64x64 32x32 24x24 16x16', type: 'image/x-icon' },
      ],
      start_url: './',
      scope: './',
      display: 'standalone',
      theme_color: '#151a28',
      background_color: '#151a28',
    });
  });
});

describe('.htaccess', () => {
  const rules = read('.htaccess')
    .split('\n')
    .map((line) => line.trim())
    .filter((line) => line !== '' && !line.startsWith('#'));

  it('holds the rules in order', () => {
    expect(rules).toEqual([
      'RewriteEngine On',
      'RewriteCond %{HTTP:Upgrade} websocket [NC]',
      'RewriteCond %{HTTP:Connection} upgrade [NC]',
      'RewriteRule ^ws/(main|test)$ ws://127.0.0.1:43303/ws/$1 [P,L]',
      'RewriteRule ^passkey/(options|verify|status)$ http://127.0.0.1:43303/passkey/$1 [P,L]',
      '<IfModule mod_headers.c>',
      '<FilesMatch "\\.(js|css|svg|woff2?|ttf|eot|png|gif|jpg)$">',
      'Header set Cache-Control "public, max-age=31536000, immutable" "expr=%{REQUEST_URI} =~ m#/assets/#"',
      '</FilesMatch>',
      '<FilesMatch "\\.html$">',
      'Header set Cache-Control "no-cache"',
      '</FilesMatch>',
      '</IfModule>',
      '<IfModule mod_deflate.c>',
      'AddOutputFilterByType DEFLATE text/html text/css application/javascript text/javascript image/svg+xml application/json',
      '</IfModule>',
    ]);
  });

});
