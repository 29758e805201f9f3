// Small portraits of our own for the fake web site: each a 96-pixel WebP drawn by the test
// browser on a canvas (a coloured ground, a face and the name's initial), made when a test starts.
import type { BrowserContext } from 'playwright-core';

/** WebP images by slug, drawn in a blank page of the context. */
export async function drawPortraits(context: BrowserContext, slugs: readonly string[]): Promise<Map<string, Buffer>> {
  const page = await context.newPage();
  try {
    const images = await page.evaluate(async (names) => {
      const out: [string, string][] = [];
      for (const [index, name] of names.entries()) {
        const canvas = new OffscreenCanvas(96, 96);
        const g = canvas.getContext('2d');
        if (!g) throw new Error('no 2D canvas');
        const hue = (index * 97 + 20) % 360;
        const ground = g.createRadialGradient(48, 30, 8, 48, 48, 70);
        ground.addColorStop(0, `hsl(${hue} 55% 45%)`);
        ground.addColorStop(1, `hsl(${hue} 60% 12%)`);
        g.fillStyle = ground;
        g.fillRect(0, 0, 96, 96);
        g.fillStyle = `hsl(${hue} 35% 75%)`;
        g.beginPath();
        g.ellipse(48, 44, 22, 26, 0, 0, Math.PI * 2);
        g.fill();
        g.fillStyle = '#1a1010';
        g.beginPath();
        g.arc(40, 40, 4, 0, Math.PI * 2);
        g.arc(56, 40, 4, 0, Math.PI * 2);
        g.fill();
        g.fillStyle = '#fff8e0';
        g.font = 'bold 18px serif';
        g.textAlign = 'center';
        g.fillText(name.slice(0, 1).toUpperCase(), 48, 90);
        const blob = await canvas.convertToBlob({ type: 'image/webp', quality: 0.8 });
        if (blob.type !== 'image/webp') throw new Error(`the browser made ${blob.type}, not WebP`);
        const bytes = new Uint8Array(await blob.arrayBuffer());
        let binary = '';
        for (const byte of bytes) binary += String.fromCharCode(byte);
        out.push([name, btoa(binary)]);
      }
      return out;
    }, [...slugs]);
    return new Map(images.map(([slug, base64]) => [slug, Buffer.from(base64, 'base64')]));
  } finally {
    await page.close();
  }
}
