// The server's word on whether this device is a staff device.

const staffLine = /^MORVENDEL_REALMS:(staff|player)\s*$/;

/** True for `staff`, false for `player`, nothing for any other line. */
export function parseStaffLine(line: string): boolean | undefined {
  const m = staffLine.exec(line);
  return m ? m[1] === 'staff' : undefined;
}
