// The page's entry: starts the client's link and bridge, renders the client into #root, then
// connects to the planned realm and asks whether an update is offered.
import 'rpg-awesome/css/rpg-awesome.css';
import './app/app.css';
import ReactDOM from 'react-dom';
import { Provider } from 'react-redux';
import { StartingScreen } from './app/StartingScreen';
import { startPage } from './app/start';

const page = startPage();
const root = document.getElementById('root');
if (root) {
  ReactDOM.render(
    <Provider store={page.store}>
      <StartingScreen />
    </Provider>,
    root,
  );
}
page.connect();
page.updateHook.connect();
window.addEventListener('click', page.externalLinkHandler);
window.addEventListener('auxclick', page.externalLinkHandler);
