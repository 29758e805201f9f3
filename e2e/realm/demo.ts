// The fake realm playing a scene for `make demo`: it listens on a free port, prints
// "listening <origin>" once ready, and plays the scene for every session that opens, in turn.
// Usage: tsx realm/demo.ts [scene name, a file of realm/scenes/; firstSteps by default]
import { FakeRealm } from './fakeRealm.ts';
import { loadScene, stageOn } from './scenes/scene.ts';

const scene = await loadScene(process.argv[2] || 'firstSteps');
const realm = await FakeRealm.start();
console.log(`listening ${realm.origin}`);
console.log(`scene: ${scene.title}`);

for (;;) {
  const session = await realm.nextSession(24 * 3_600_000);
  void (async () => {
    try {
      await session.handshake(60_000);
      await scene.play(stageOn(session));
      console.log('the scene has ended');
    } catch (error) {
      if (!session.ended) console.error(`the scene stopped: ${String(error)}`);
    }
  })();
}
