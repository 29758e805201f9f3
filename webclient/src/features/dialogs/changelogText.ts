// The desktop app's version changes, newest first, as Markdown with CRLF line ends.

interface Release {
  readonly version: string;
  readonly date: string;
  readonly changes: readonly string[];
}

const releases: readonly Release[] = [
  {
    version: '1.6.19',
    date: '2026-12-02',
    changes: ["Web client 1.9.71: Orders' banners beside their tags in the player list, and the realm's weather map in the game."],
  },
  {
    version: '1.6.18',
    date: '2026-12-02',
    changes: [
      "Web client 1.9.70: Settings in tabs (Look, Sound, Weather, Device), each a short page; the Farewell box's buttons wrap on a narrow window; weather stays behind dialogs and menus.",
    ],
  },
  {
    version: '1.6.17',
    date: '2026-12-02',
    changes: [
      "Web client 1.9.68: the realm's weather on your screen (snow, rain, storms with lightning, leaves, embers, mist, fireworks and more), with Settings > Weather to turn it off.",
    ],
  },
  {
    version: '1.6.16',
    date: '2026-12-02',
    changes: [
      'Web client 1.9.67: ready for the next stretch of the road West, with a new map waiting for when it opens, and a new seat in the player list.',
    ],
  },
  {
    version: '1.6.15',
    date: '2026-12-02',
    changes: [
      'Web client 1.9.66: the chat no longer slows the app down in a long session. Each chat line is drawn once and left alone, instead of the whole chat being drawn again for every key typed, every new line and every change in the player list.',
    ],
  },
  {
    version: '1.6.14',
    date: '2026-12-01',
    changes: [
      'Web client 1.9.65: the Isles of the West have their own map (Tol Morwen, Himling and Tol Fuin over drowned Beleriand), with the isle you are on drawn bright; the small map looks closely at it.',
      'The Warden of the Western Isles shows in the player list.',
    ],
  },
  {
    version: '1.6.13',
    date: '2026-11-30',
    changes: [
      'Web client 1.9.64: longer chat messages (about 480 letters, was 250) and ravens (450 characters, was 240).',
      'Poison, sin and your quest show in the Modern style only; the other styles are as before.',
      'Examine shows every condition, at zero too.',
    ],
  },
  {
    version: '1.6.12',
    date: '2026-11-29',
    changes: [
      "Poison, sin and your quest show beside your treasure in every style: Poison and Sin, and a Quest line with what you're hunting, how many are left, and red when it's time to collect the reward (with game server 5.4.55.3). Type /quests for the whole of it.",
      'The web client inside is 1.9.60.',
    ],
  },
  {
    version: '1.6.11',
    date: '2026-11-27',
    changes: [
      "A question you answer by typing, such as a merchant asking how many, always shows now; an Ent's Question or a Dwarf's Lock you have already answered no longer opens again in its place; and the Gambler's table takes only his wager.",
      'The Mac app goes by its present name.',
    ],
  },
  {
    version: '1.6.10',
    date: '2026-11-24',
    changes: [
      'The Windows app and its installer are signed now, so Windows knows where they come from.',
      'The Linux downloads come with signatures you can check.',
    ],
  },
  {
    version: '1.6.9',
    date: '2026-11-24',
    changes: [
      "On the Mac, closing the window takes Morvendel out of the Dock while you keep playing; only the dragon in the menu bar stays. Show it again and it's back in the Dock.",
    ],
  },
  {
    version: '1.6.8',
    date: '2026-11-24',
    changes: [
      'Switch accounts: say Yes to staying signed in with each of your accounts (up to five), and the app asks which one to play when you open it. Switch Account on the character menu changes between them without quitting; Settings → This device forgets any of them.',
      'Keep playing when the window is closed: closing the window hides it and your character stays in the realm. The dragon in the menu bar (on Windows and Linux, the tray) shows it again, and Quit Morvendel there leaves the realm. Settings → This device turns it off.',
      'Story cards show pictures of the people you meet.',
    ],
  },
  {
    version: '1.6.7',
    date: '2026-11-23',
    changes: ["Version changes shows the app's own changes, numbered as the app is."],
  },
  {
    version: '1.6.6',
    date: '2026-11-23',
    changes: [
      'Stay signed in on your computer for 30 days: say Yes when the game asks, and opening the app takes you straight into the realm. Settings → This device signs you out here; /signout everywhere signs out every device.',
      'A character stuck in the realm from another sign-in of your account shows (Take Over) on the character list: choose it and carry on, nothing lost.',
      'Closing the app saves your character and leaves the realm at once.',
    ],
  },
  {
    version: '1.6.5',
    date: '2026-11-23',
    changes: ['Version changes opens at the newest version, at the top.'],
  },
  {
    version: '1.6.4',
    date: '2026-11-23',
    changes: [
      'The app is now called Morvendel v5.',
      'It keeps answering the realm while its window is behind others, so buttons no longer time out.',
      'After your computer wakes from sleep, or the network quietly drops, the game reconnects by itself.',
    ],
  },
  {
    version: '1.6.3',
    date: '2026-11-22',
    changes: [
      'A tidier Settings window: sections, menus for Style and Appearance, and only the settings that apply to the style you use.',
    ],
  },
  {
    version: '1.6.2',
    date: '2026-11-22',
    changes: [
      'New looks for the Modern style: Light and "As my device", and five appearances more (The Red Book, Rivendell by starlight, Khazad-dûm, the realm\'s seasons and High contrast); and the Original style, the game as it first looked.',
      'Ravens and deeds buttons in every style.',
    ],
  },
  {
    version: '1.6.1',
    date: '2026-11-22',
    changes: ["An heir's numeral no longer shows as part of its name in Examine."],
  },
  {
    version: '1.6.0',
    date: '2026-11-22',
    changes: [
      'The app updates itself: Update now, with progress, then a restart into the new version.',
      'On the Mac, closing the window quits the app.',
    ],
  },
  {
    version: '1.5.4',
    date: '2026-11-22',
    changes: ["Order tags in the player list, Tol Brandir's emblem and the Sea of Rhûn map."],
  },
  { version: '1.5.3', date: '2026-11-21', changes: ['Ravens: put them away, a Sent tab, and up to 100 a day.'] },
  { version: '1.5.2', date: '2026-11-21', changes: ['More of the story told in cards.'] },
  { version: '1.5.1', date: '2026-11-20', changes: ['Bug Reports and Ideas open from Develop → Pages (staff).'] },
  {
    version: '1.5.0',
    date: '2026-11-20',
    changes: [
      'No more lost buttons; Tallowick chat on channel 7; one-time page links; the Victory card and long story lines fixed.',
    ],
  },
  {
    version: '1.4.0',
    date: '2026-11-20',
    changes: ['The Cair Andros and Tolfalas maps, the Herald and seat letters, and longer chat.'],
  },
  {
    version: '1.3.0',
    date: '2026-11-19',
    changes: ['Name completion for chat commands.', 'The app reconnects by itself after a dropped connection.'],
  },
  {
    version: '1.2.0',
    date: '2026-11-18',
    changes: [
      'Links open again: passkeys, the update notice and the website.',
      "The app installs beside an earlier app of the game and leaves it as it is, instead of replacing it.",
    ],
  },
  {
    version: '1.1.0',
    date: '2026-11-18',
    changes: ['The Java style: the game as the old desktop client showed it, with its windows and bevelled buttons.'],
  },
  {
    version: '1.0.0',
    date: '2026-11-18',
    changes: ["The first desktop app for Windows and Linux: the game's screens in a small, fast app."],
  },
];

/** The newest version the changes describe. */
export const newestChangelogVersion = releases[0]?.version ?? '';

export const changelogText: string = releases
  .map(
    (release) =>
      `# Morvendel v5 ${release.version} (${release.date})\r\n\r\n` +
      release.changes.map((change) => `- ${change}\r\n`).join('') +
      '\r\n',
  )
  .join('');
