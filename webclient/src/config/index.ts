export * from './capabilities';
export * from './clientConfig';
export * from './deployment';
export * from './enums';
