// Types of icon-font.mjs for the tests.
export type Tables = Map<string, Buffer>;
export declare const iconFolder: string;
export declare const fontName: string;
export declare const cssName: string;
export declare function readWoff(woff: Buffer): Tables;
export declare function readTrueType(font: Buffer): Tables;
export declare function characterMap(tables: Tables): Map<number, number>;
export declare function glyphOffsets(tables: Tables): number[];
export declare function glyphOutline(tables: Tables, glyph: number): Buffer;
export declare function writeTrueType(tables: Tables): Buffer;
export declare function keepGlyphs(tables: Tables, keep: Iterable<number>): Tables;
export declare function iconCharacters(css: string): Map<string, string>;
export declare function namedIcons(folder: string): Set<string>;
export declare function iconStylesheet(icons: Map<string, string>): string;
export declare function packageIcons(): { tables: Tables; icons: Map<string, string> };
export declare function makeIconFont(sourceFolder?: string): { font: Buffer; css: string; icons: Map<string, string> };
