// The first steps of a newcomer: signing in, a few lines of story, a choice of answers, and a
// question answered in words.
import type { RealmScene } from './scene.ts';

const buttons = (...labels: string[]): string[] => [...labels, ...Array<string>(8 - labels.length).fill('')];

const firstSteps: RealmScene = {
  title: 'First steps in Morvendel',
  async play({ session, nextAnswer }) {
    session.sendPacket(10);
    session.writeLine('Welcome to Morvendel. This realm is a stand-in that plays on your own machine.');
    session.sendPacket(22, 'What is the name of your account?');
    const account = (await nextAnswer()).trim() || 'Wanderer';
    session.sendPacket(25, 'Password:');
    await nextAnswer();

    session.sendPacket(31);
    session.sendPacket(40, account);
    session.sendPacket(49, '1');
    session.sendPacket(41, '0', '0', 'The Gates of Bree');
    session.sendPacket(42, '100', '100', '0');
    session.sendPacket(43, '12', '12');
    session.sendPacket(44, '10', '10');
    session.sendPacket(50, '25');
    session.writeLine(`Rain drips from the eaves as ${account} reaches the gates of Bree.`);
    session.writeLine('A lantern burns over the door of an inn; the road runs on into the dark.');
    session.sendPacket(20, ...buttons('Enter the inn', 'Walk on'));
    const choice = await nextAnswer();
    session.writeLine(
      choice === '0'
        ? 'Warmth and noise meet you. The innkeeper looks up from his barrels.'
        : 'The road is empty. Somewhere behind you, a door opens and light spills out.',
    );

    session.sendPacket(22, 'The innkeeper asks: "And what brings you to Bree?"');
    const errand = (await nextAnswer()).trim();
    session.writeLine(errand ? `"${errand}", he repeats, and nods slowly.` : 'He shrugs and goes back to his barrels.');
    session.writeLine('That is the end of this scene. Close the window to leave the realm.');
    session.sendPacket(20, ...buttons('Rest by the fire'));
    await nextAnswer();
    session.writeLine('You rest. The fire burns low.');
  },
};

export default firstSteps;
