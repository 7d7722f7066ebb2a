// WlText: the text element of the palette.
#include "content/WlText.h"
