#pragma once
// Scene component types of the power-ups, registered with the scene loader once per process.
void RegisterPickupComponents();      // the pickups and the power-up spawn points
void RegisterFlightComponents();      // jetpack flight, headstarts and the spring jump
void RegisterAttachmentComponents();  // components of the timed attachments (magnet triggers, ...)
void RegisterHelmetComponents();      // the helmet board and its parts
