#ifndef KUVRO_RESOURCES_WINRESOURCES_H
#define KUVRO_RESOURCES_WINRESOURCES_H

/* The resources of the Windows programs (kuvro.rc.in), for the resource
   compiler and for C++. Both programs carry MAINICON, the version and the
   manifest; the viewer also carries the glyph strip. */

/* The application icon: an icon group of 32x32 and 16x16, 16 colours. */
#define KUVRO_MAINICON L"MAINICON"

/* The seven toolbar glyphs of ImageList1 side by side, 16x16 each, in 16
   colours; transparent pixels have the mask colour. */
#define KUVRO_GLYPHS L"IMAGELIST1"
#define KUVRO_GLYPH_SIZE 16
#define KUVRO_GLYPH_COUNT 7
#define KUVRO_GLYPH_MASK_COLOUR RGB(255, 0, 255)

#endif
