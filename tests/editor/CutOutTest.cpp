#include "editor/CutOut.h"

#include "editor/Bitmap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

using editor::Bitmap;
using editor::Color;
using editor::CutOut;

namespace {

using Alphas = std::vector<std::vector<int>>;

Bitmap pictureOf(const std::vector<std::vector<Color>>& rows) {
    Bitmap picture(int(rows[0].size()), int(rows.size()));
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            picture.setPixel(x, y, rows[std::size_t(y)][std::size_t(x)]);
        }
    }
    return picture;
}

Alphas alphasOf(const Bitmap& picture) {
    Alphas alphas(std::size_t(picture.height()));
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            alphas[std::size_t(y)].push_back(int(picture.row(y)[x] >> 24));
        }
    }
    return alphas;
}

constexpr Color kWhite = 0xFFFFFF;
constexpr Color kStone = 0x405060;

// One row of colours around white: one channel 12 off, one 13 off, all three 11 off, black.
const std::vector<std::vector<Color>> kNearWhite = {
    {0xFFFFFF, 0xFFFFF3, 0xFFF2FF, 0xF4F4F4, 0x000000}};

struct CutCase {
    const char* name;
    CutOut settings;
    std::vector<std::vector<Color>> rows;
    Alphas expected;
};

class CutOutTable : public ::testing::TestWithParam<CutCase> {};

TEST_P(CutOutTable, GivesTheAlphaOfEachPixel) {
    Bitmap picture = pictureOf(GetParam().rows);
    const Bitmap before = picture;
    editor::cutOut(picture, GetParam().settings);
    EXPECT_EQ(alphasOf(picture), GetParam().expected);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            ASSERT_EQ(picture.pixel(x, y), before.pixel(x, y)) << "colours stay";
        }
    }
}

// A key pixel in the middle of a stone: a 2-px soft edge ramps by distance, 1 -> 85, sqrt 2 ->
// 120, 2 -> 170, sqrt 5 -> 190, sqrt 8 -> 240, and 3 or more is opaque.
const std::vector<std::vector<Color>> kHole = {
    {kStone, kStone, kStone, kStone, kStone, kStone, kStone},
    {kStone, kStone, kStone, kStone, kStone, kStone, kStone},
    {kStone, kStone, kStone, kStone, kStone, kStone, kStone},
    {kStone, kStone, kStone, kWhite, kStone, kStone, kStone},
    {kStone, kStone, kStone, kStone, kStone, kStone, kStone},
    {kStone, kStone, kStone, kStone, kStone, kStone, kStone},
    {kStone, kStone, kStone, kStone, kStone, kStone, kStone}};

INSTANTIATE_TEST_SUITE_P(
    CutOut, CutOutTable,
    ::testing::Values(
        CutCase{"off", {false, kWhite, 12, 2}, kNearWhite, {{255, 255, 255, 255, 255}}},
        CutCase{"exact_key", {true, kWhite, 0, 0}, kNearWhite, {{0, 255, 255, 255, 255}}},
        CutCase{"tolerance_per_channel", {true, kWhite, 12, 0}, kNearWhite, {{0, 0, 255, 0, 255}}},
        CutCase{"other_key", {true, 0x000000, 12, 0}, kNearWhite, {{255, 255, 255, 255, 0}}},
        CutCase{"full_tolerance", {true, 0x000000, 255, 0}, kNearWhite, {{0, 0, 0, 0, 0}}},
        CutCase{"soft_edge_along_a_row",
                {true, kWhite, 12, 2},
                {{kWhite, kStone, kStone, kStone, kStone, kWhite, kStone}},
                {{0, 85, 170, 170, 85, 0, 85}}},
        CutCase{"soft_edge_by_distance",
                {true, kWhite, 0, 2},
                kHole,
                {{255, 255, 255, 255, 255, 255, 255},
                 {255, 240, 190, 170, 190, 240, 255},
                 {255, 190, 120, 85, 120, 190, 255},
                 {255, 170, 85, 0, 85, 170, 255},
                 {255, 190, 120, 85, 120, 190, 255},
                 {255, 240, 190, 170, 190, 240, 255},
                 {255, 255, 255, 255, 255, 255, 255}}},
        CutCase{"border_is_no_background",
                {true, kWhite, 0, 1},
                {{kStone, kStone}, {kStone, kStone}},
                {{255, 255}, {255, 255}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CutOut, KeepsAlphaThePictureHadWhereItIsLower) {
    Bitmap picture(3, 1, kStone);
    picture.row(0)[0] = 0x40000000u | (picture.row(0)[0] & 0xFFFFFF);
    picture.row(0)[1] = 0xC0000000u | (picture.row(0)[1] & 0xFFFFFF);
    picture.setPixel(2, 0, kWhite);
    editor::cutOut(picture, {true, kWhite, 0, 1});
    EXPECT_EQ(alphasOf(picture), (Alphas{{0x40, 128, 0}}));
}

TEST(CutOut, RefusesSettingsOutOfRange) {
    Bitmap picture(2, 2);
    for (const CutOut settings :
         {CutOut{true, kWhite, -1, 0}, CutOut{true, kWhite, 256, 0}, CutOut{true, kWhite, 0, -1},
          CutOut{true, kWhite, 0, editor::kMaxSoftEdge + 1}}) {
        EXPECT_THROW(editor::cutOut(picture, settings), std::invalid_argument);
    }
    Bitmap empty;
    EXPECT_NO_THROW(editor::cutOut(empty, {true, kWhite, 0, editor::kMaxSoftEdge}));
}

} // namespace
