// A WebSocket server on loopback that sends a numbered message every 100 ms on the path /ticker
// (and turns every other path away), so that a test can tell whether a page's socket stays open
// and keeps receiving. Usage: node ticker_server.mjs; it listens on a free port and prints
// "listening <port>" once ready.
import { WebSocketServer } from 'ws';

const server = new WebSocketServer({ host: '127.0.0.1', port: 0 });
server.on('connection', (socket, request) => {
  if (request.url !== '/ticker') {
    socket.close(1008, 'not here');
    return;
  }
  let sent = 0;
  const timer = setInterval(() => socket.send(String(sent++)), 100);
  socket.on('close', () => clearInterval(timer));
});
server.on('listening', () => console.log(`listening ${server.address().port}`));
