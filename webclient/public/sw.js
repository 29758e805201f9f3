// Morvendel service worker of web builds: push alerts only. It caches nothing and has no
// fetch handler, so the game always loads from the network.
'use strict';

const PRODUCT = 'Morvendel';

// Become active at once instead of waiting for the pages of an older worker to close.
self.addEventListener('install', (event) => {
  event.waitUntil(self.skipWaiting());
});

// Take every open page of this worker's scope.
self.addEventListener('activate', (event) => {
  event.waitUntil(self.clients.claim());
});

function readPayload(data) {
  if (!data) return {};
  let payload;
  try {
    payload = data.json();
  } catch (error) {
    return { title: PRODUCT, body: data.text() };
  }
  return payload !== null && typeof payload === 'object' ? payload : {};
}

self.addEventListener('push', (event) => {
  const payload = readPayload(event.data);
  event.waitUntil(
    self.registration.showNotification(payload.title || PRODUCT, {
      body: payload.body || '',
      tag: payload.tag || 'morvendel',
      icon: 'icons/icon-192.png',
      badge: 'icons/icon-192.png',
      data: { category: payload.category || '' },
    }),
  );
});

// Focus an open game window, or else open one at the worker's scope.
self.addEventListener('notificationclick', (event) => {
  event.notification.close();
  event.waitUntil(
    self.clients.matchAll({ type: 'window', includeUncontrolled: true }).then((windows) => {
      for (const client of windows) {
        if (client.url.includes('/web-client/') && 'focus' in client) return client.focus();
      }
      return self.clients.openWindow('./');
    }),
  );
});
