/*
 * Takes a parsed level through drawing, checking and writing. DrawLevelPictures fills a
 * LevelPictures, which CheckLevel and WriteLevelPictures then read, so it has to succeed first. An
 * empty collision_file means the backdrop serves as collision picture: such a level may have no
 * lines, skips the checks and gets no collision file.
 */
#include "level_build.h"

#include <filesystem>

#include "backdrop.h"
#include "collision_lines.h"
#include "common/iff_write.h"
#include "preview.h"
#include "reach.h"

bool DrawLevelPictures(const LevelDesc& desc, LevelPictures* out, std::string* error) {
    out->backdrop = ArtCanvas(desc.width, desc.height);
    // Runs even without a collision file, so the buffer has its full size, all 0, when the
    // previews receive it.
    if (!DrawCollisionPicture(desc, &out->collision, error)) return false;
    if (desc.collision_file.empty() && !(desc.floors.empty() && desc.walls.empty() && desc.ceilings.empty() && desc.blocks.empty())) {
        *error = desc.source + ": a level whose backdrop is its own collision picture can have no lines";
        return false;
    }
    if (!PaintBackdrop(desc, &out->backdrop, error)) return false;
    const std::vector<u8>& pixels = out->backdrop.pixels;
    // Stops at the first bad pixel; with a width of 400, index 805 is reported as 5,2.
    for (size_t i = 0; i < pixels.size(); ++i) {
        if (!pal::IsBackdropIndex(pixels[i])) {
            *error = desc.source + ": colour " + std::to_string(pixels[i]) + " at " + std::to_string(i % desc.width) +
                     "," + std::to_string(i / desc.width) + " is not a backdrop colour";
            return false;
        }
    }
    return true;
}

bool CheckLevel(const LevelDesc& desc, const LevelPictures& pictures, std::vector<std::string>* problems) {
    if (desc.collision_file.empty()) return true;
    LineLists lists = ReadLineLists(pictures.collision.data(), desc.width, desc.height);
    // Both checks run before the results are combined, so a level failing the first still gets the
    // messages of the second.
    bool supported = CheckLevelSupport(desc, lists, problems);
    bool reachable = CheckLevelReach(desc, lists, problems);
    return supported && reachable;
}

bool WriteLevelPictures(const LevelDesc& desc, const LevelPictures& pictures, const std::string& folder,
                        const std::string& preview_folder, std::string* error) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    IffPicture picture;
    picture.width = desc.width;
    picture.height = desc.height;
    // Rows are stored without padding, so the pitch equals the width.
    picture.pitch = desc.width;
    picture.palette = pal::GamePalette().data();
    picture.pixels = pictures.backdrop.pixels.data();
    if (!WriteIffFile((folder + "/" + desc.backdrop_file).c_str(), picture, IffForm::Pbm, IffPacking::ByteRun1, error))
        return false;
    if (!desc.collision_file.empty()) {
        // Size, pitch and palette carry over from the backdrop; just the pixels change.
        picture.pixels = pictures.collision.data();
        if (!WriteIffFile((folder + "/" + desc.collision_file).c_str(), picture, IffForm::Pbm, IffPacking::ByteRun1, error))
            return false;
    }
    if (preview_folder.empty()) return true;
    return WritePreviews(desc, pictures.backdrop, pictures.collision, preview_folder, error);
}
