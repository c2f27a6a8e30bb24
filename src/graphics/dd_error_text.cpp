// Texts for display result codes, shown in the failure messages of start-up
// and kept in the display trace.
#include "graphics/display.h"

namespace {

// Turns a display result code into an English sentence for message boxes and the display trace. A
// constant table pairs codes with texts, and DDErrorText walks it from the top until a code
// matches, falling back to a fixed sentence for a code not in the table. There is no other state,
// so a lookup needs no set-up call and gives the same answer each time. Callers in the display
// code pass the result straight into a printf-style format as a %s argument.
struct ErrorText {
    // Compared for exact equality, so the whole result value has to match and not just its low
    // bits. DDErrorText must therefore be given the full code, not the value masked with 0xFFFF
    // that some message boxes print as a number.
    DDResult code;
    // Points at constant text that lasts as long as the program, so the pointer can be handed out
    // without a copy. An entry left without a text would pass null on to the %s of the callers.
    const char* text;
};

// Shared by the two entries for main memory and video memory. The sentence alone does not tell
// which one ran out; a message that also prints the numeric code does.
constexpr const char kOutOfMemory[] = "DirectDraw does not have enough memory to perform the operation.";

// The order carries no meaning for the search as long as each code stands here once: with a
// duplicate, the upper entry would win and the lower would never be returned. The array's size
// comes from its initialiser, so a new entry needs no count or end marker changed. DD_OK is listed
// as well, so a success code also gives a proper sentence. The longest text, the one for
// DDERR_SURFACELOST, is 164 characters, which leaves room for the names that DDTrace puts before
// it in its 512-byte buffer.
constexpr ErrorText kErrorTexts[] = {
    {DD_OK, "No error."},
    {DDERR_ALREADYINITIALIZED, "This object is already initialized."},
    {DDERR_CANNOTATTACHSURFACE, "This surface can not be attached to the requested surface."},
    {DDERR_CANNOTDETACHSURFACE, "This surface can not be detached from the requested surface."},
    {DDERR_CURRENTLYNOTAVAIL, "Support is currently not available."},
    {DDERR_EXCEPTION, "An exception was met while performing the requested operation."},
    {DDERR_GENERIC, "Generic failure."},
    {DDERR_HEIGHTALIGN, "The height of the rectangle is not a multiple of the required alignment."},
    {DDERR_INCOMPATIBLEPRIMARY, "The primary surface does not match the one already created."},
    {DDERR_INVALIDCAPS, "One or more of the capability bits passed are not valid."},
    {DDERR_INVALIDCLIPLIST, "DirectDraw does not support the given clip list."},
    {DDERR_INVALIDMODE, "DirectDraw does not support the requested mode."},
    {DDERR_INVALIDOBJECT, "DirectDraw received a pointer to an invalid object."},
    {DDERR_INVALIDPARAMS, "One or more of the parameters passed to the function are not valid."},
    {DDERR_INVALIDPIXELFORMAT, "The pixel format given is not valid."},
    {DDERR_INVALIDRECT, "The rectangle given is not valid."},
    {DDERR_LOCKEDSURFACES, "The operation failed because one or more surfaces are locked."},
    {DDERR_NO3D, "No 3D support is present."},
    {DDERR_NOALPHAHW, "No alpha blending hardware is present."},
    {DDERR_NOCLIPLIST, "No clip list is available."},
    {DDERR_NOCOLORCONVHW, "No colour conversion hardware is present."},
    {DDERR_NOCOOPERATIVELEVELSET, "The cooperative level has not been set."},
    {DDERR_NOCOLORKEY, "The surface has no colour key."},
    {DDERR_NOCOLORKEYHW, "No colour key hardware is present."},
    {DDERR_NOEXCLUSIVEMODE, "The operation needs exclusive mode, which the application does not have."},
    {DDERR_NOFLIPHW, "Flipping visible surfaces is not supported."},
    {DDERR_NOGDI, "No GDI is present."},
    {DDERR_NOMIRRORHW, "No mirroring hardware is present."},
    {DDERR_NOTFOUND, "The requested item was not found."},
    {DDERR_NOOVERLAYHW, "No overlay hardware is present."},
    {DDERR_NORASTEROPHW, "No suitable raster operation hardware is present."},
    {DDERR_NOROTATIONHW, "No rotation hardware is present."},
    {DDERR_NOSTRETCHHW, "No stretching hardware is present."},
    {DDERR_NOT4BITCOLOR, "The surface is not a 4-bit colour palette surface."},
    {DDERR_NOT4BITCOLORINDEX, "The surface is not a 4-bit colour index palette surface."},
    {DDERR_NOT8BITCOLOR, "The surface is not an 8-bit colour surface."},
    {DDERR_NOTEXTUREHW, "No texture mapping hardware is present."},
    {DDERR_NOVSYNCHW, "Waiting for the vertical blank is not supported."},
    {DDERR_NOZBUFFERHW, "No Z buffer hardware is present."},
    {DDERR_NOZOVERLAYHW, "Overlay surfaces can not be Z layered here."},
    {DDERR_OUTOFCAPS, "The hardware needed for the operation is already in use."},
    {DDERR_OUTOFMEMORY, kOutOfMemory},
    {DDERR_OUTOFVIDEOMEMORY, kOutOfMemory},
    {DDERR_OVERLAYCANTCLIP, "The hardware does not support clipped overlays."},
    {DDERR_OVERLAYCOLORKEYONLYONEACTIVE, "Only one colour key can be active on an overlay."},
    {DDERR_PALETTEBUSY, "Access to this palette is refused because it is locked by another thread."},
    {DDERR_COLORKEYNOTSET, "No source colour key has been set."},
    {DDERR_SURFACEALREADYATTACHED, "This surface is already attached to the surface it is being attached to."},
    {DDERR_SURFACEALREADYDEPENDENT, "This surface already depends on the surface it is being made to depend on."},
    {DDERR_SURFACEBUSY, "Access to this surface is refused because it is locked by another thread."},
    {DDERR_SURFACEISOBSCURED, "Access to this surface is refused because it is obscured."},
    {DDERR_SURFACELOST,
     "Access to this surface is being refused because the surface memory is gone. The DirectDrawSurface object "
     "representing this surface should have Restore called on it."},
    {DDERR_SURFACENOTATTACHED, "The requested surface is not attached."},
    {DDERR_TOOBIGHEIGHT, "The requested height is too large."},
    {DDERR_TOOBIGSIZE, "The requested size is too large."},
    {DDERR_TOOBIGWIDTH, "The requested width is too large."},
    {DDERR_UNSUPPORTED, "Action not supported."},
    {DDERR_UNSUPPORTEDFORMAT, "The pixel format is not supported."},
    {DDERR_UNSUPPORTEDMASK, "The bit mask in the pixel format is not supported."},
    {DDERR_VERTICALBLANKINPROGRESS, "A vertical blank is in progress."},
    {DDERR_WASSTILLDRAWING, "The previous copy involving this surface has not finished."},
    {DDERR_XALIGN, "The rectangle is not horizontally aligned on a required boundary."},
    {DDERR_INVALIDDIRECTDRAWGUID, "The identifier given is not a known display driver."},
    {DDERR_DIRECTDRAWALREADYCREATED, "A display object has already been created for this process."},
    {DDERR_NODIRECTDRAWHW, "A hardware-only display object can not be created: the driver has no hardware support."},
    {DDERR_PRIMARYSURFACEALREADYEXISTS, "This process already has a primary surface."},
    {DDERR_NOEMULATION, "Software emulation is not available."},
    {DDERR_REGIONTOOSMALL, "The region given to the clip list is too small."},
    {DDERR_CLIPPERISUSINGHWND, "The clipper follows a window and can not take a clip list."},
    {DDERR_NOCLIPPERATTACHED, "No clipper is attached to the surface."},
    {DDERR_NOHWND, "No window has been set for the clipper or the cooperative level."},
    {DDERR_HWNDSUBCLASSED, "The window is subclassed by another display object."},
    {DDERR_HWNDALREADYSET, "The window is already set and can not be changed while surfaces or palettes exist."},
    {DDERR_NOPALETTEATTACHED, "No palette is attached to this surface."},
    {DDERR_NOPALETTEHW, "No hardware support for 16 or 256 colour palettes."},
    {DDERR_BLTFASTCANTCLIP, "A fast copy can not be clipped while a clipper is attached."},
    {DDERR_NOBLTHW, "No copying hardware is present."},
    {DDERR_NODDROPSHW, "No raster operation hardware is present."},
    {DDERR_OVERLAYNOTVISIBLE, "The overlay is hidden."},
    {DDERR_NOOVERLAYDEST, "The overlay has no destination yet."},
    {DDERR_INVALIDPOSITION, "The position of the overlay on the destination is not valid."},
    {DDERR_NOTAOVERLAYSURFACE, "The surface is not an overlay."},
    {DDERR_EXCLUSIVEMODEALREADYSET, "Another application already has exclusive mode."},
    {DDERR_NOTFLIPPABLE, "The surface can not be flipped."},
    {DDERR_CANTDUPLICATE, "Primary and 3D surfaces, and surfaces implicitly created, can not be duplicated."},
    {DDERR_NOTLOCKED, "The surface is not locked, so it can not be unlocked."},
    {DDERR_CANTCREATEDC, "No device context can be made for this surface."},
    {DDERR_NODC, "No device context was ever made for this surface."},
    {DDERR_WRONGMODE, "This surface can not be restored because it was made in a different mode."},
    {DDERR_IMPLICITLYCREATED, "This surface can not be restored because it was made implicitly."},
    {DDERR_NOTPALETTIZED, "The surface is not a palette-based surface."},
    {DDERR_CUSTOM, "Custom DD error."},
};

}  // namespace

// Gives a pointer that is not null for any code, which lets callers print it unchecked. The caller
// must neither free the text nor write to it.
const char* DDErrorText(DDResult code) {
    // A plain linear search is enough because the shown callers come here only after a display
    // call has failed, not in the course of normal drawing. By reference, so that entries are not
    // copied.
    for (const ErrorText& entry : kErrorTexts) {
        if (entry.code == code) return entry.text;
    }
    // Reached only after the whole table has been compared. The code itself is not part of this
    // text, so a caller that wants it known must print it too, as CreateFrontBuffer does.
    return "Unrecognized error value.";
}
