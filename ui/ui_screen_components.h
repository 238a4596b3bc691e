#pragma once
// Registers the screens, popups and navigation components with the scene loader under their class names,
// and hooks the UI's text keys to the game's text table.
void RegisterUIScreenComponents();
