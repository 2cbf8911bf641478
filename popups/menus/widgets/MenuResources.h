#pragma once

// Registers the pictures of this folder's widgets once; a static library's
// resources are not registered by themselves.
void initPopupMenuResources();
