#pragma once
// Shared between the document and the rendering half of the renderer.

#include "platform/pdfium/Pdfium.h"

// Page size in screen pixels at scale 1: points times the logical DPI / 72.
double PageWidthPixels(FPDF_PAGE page);
double PageHeightPixels(FPDF_PAGE page);
