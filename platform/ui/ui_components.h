#pragma once
// Registers the UI toolkit's widgets with the scene loader under their class names ("UIRoot", "UIPanel",
// "UILabel", "UISprite", "UIButton", "UIToggle", "UIProgressBar", "UISlider", "UITable", "UIScrollList",
// "UIWidget"), so that layouts under data/ui/ can use them.
void RegisterUIComponents();
