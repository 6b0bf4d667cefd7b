// Island decorations and waves.
#pragma once

void RebuildDecorations();

void InitDecorations();
