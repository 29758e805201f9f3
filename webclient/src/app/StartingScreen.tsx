// What the page shows while the client starts.
export function StartingScreen() {
  return (
    <div className="app-starting" role="status">
      <i className="ra ra-castle-emblem" aria-hidden="true" /> Morvendel is starting…
    </div>
  );
}
