// Players' titles as the realm now names them: the old Bashar titles read as Herald.

const basharGeneral = /\bBashar General\b/g;
const bashar = /\bBashar\b/g;

/** Every whole "Bashar General" becomes "Herald of the West", then every whole "Bashar" "Herald". */
export function heraldRename(text: string): string {
  return text.replace(basharGeneral, 'Herald of the West').replace(bashar, 'Herald');
}
