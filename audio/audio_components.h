#pragma once
// Makes the sound manager, its loops and the layered ambience known to the scene loader.
void RegisterAudioComponents();
