// The page's entry: renders the client into #root.
import 'rpg-awesome/css/rpg-awesome.css';
import './app/app.css';
import ReactDOM from 'react-dom';
import { StartingScreen } from './app/StartingScreen';

const root = document.getElementById('root');
if (root) {
  ReactDOM.render(<StartingScreen />, root);
}
