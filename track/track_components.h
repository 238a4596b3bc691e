#pragma once
// Makes the track's component types known to the scene loader.
void RegisterTrackComponents();
