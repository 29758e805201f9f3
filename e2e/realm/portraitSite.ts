// The web site's monster portraits as the fake realm serves them: the list of slugs at
// /monster-portraits.php and small images of our own at /images/monsters/<slug>.webp. A slug
// on the list without an image answers 404; every request is recorded.

export interface SiteAnswer {
  readonly status: number;
  readonly type: string;
  readonly body: Buffer | string;
}

export const portraitListPath = '/monster-portraits.php';
export const portraitFolder = '/images/monsters/';

export class PortraitSite {
  /** The paths asked for, in order. */
  readonly requests: string[] = [];

  /**
   * @param slugs the slugs the list names (null: the list answers 500)
   * @param images the images by slug
   */
  constructor(
    readonly slugs: readonly string[] | null,
    readonly images: ReadonlyMap<string, Buffer>,
  ) {}

  /** The answer for a path of the site, or nothing when the path is not the portraits'. */
  answer(path: string): SiteAnswer | undefined {
    if (path === portraitListPath) {
      this.requests.push(path);
      if (!this.slugs) return { status: 500, type: 'text/plain', body: 'no list' };
      return { status: 200, type: 'application/json', body: JSON.stringify({ slugs: this.slugs }) };
    }
    if (!path.startsWith(portraitFolder)) return undefined;
    this.requests.push(path);
    const slug = /^([a-z0-9-]+)\.webp$/.exec(path.slice(portraitFolder.length))?.[1];
    const image = slug === undefined ? undefined : this.images.get(slug);
    if (!image) return { status: 404, type: 'text/plain', body: 'not found' };
    return { status: 200, type: 'image/webp', body: image };
  }

  /** How often a path was asked for. */
  count(path: string): number {
    return this.requests.filter((asked) => asked === path).length;
  }
}
