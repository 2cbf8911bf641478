#pragma once

// Makes the panels' pictures (":/Etc", ":/Spot") available; safe to call often.
void InitPanelImages();
