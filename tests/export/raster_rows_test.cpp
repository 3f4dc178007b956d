// The raster and video family's rows in the table of formats, and the exporters they reach in
// the library that holds the encoders.
#include "export/export_format.h"
#include "export/raster/module_loader.h"
#include "export/raster/raster_formats.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

namespace vq::exports {
namespace {

TEST(RasterRows, TheTableListsEveryFamilyInDialogOrder) {
  EXPECT_EQ(KnownExtensions(),
            ".gif, .webp, .png, .apng, .mp4, .webm, .mov, .html, .svg, .json, .tgs, .lottie");
  for (const RasterFormat& raster : kRasterFormats) {
    const ExportFormat* row = ExportFormatFor(std::string("a") + std::string(raster.extension));
    ASSERT_NE(row, nullptr) << raster.extension;
    EXPECT_EQ(row->description, raster.description);
    EXPECT_EQ(row->keepsAlpha, raster.keepsAlpha) << raster.extension;
    EXPECT_EQ(row->limits.maxSide, raster.limits.maxSide) << raster.extension;
    EXPECT_EQ(row->limits.maxFrameSeconds, raster.limits.maxFrameSeconds) << raster.extension;
  }
}

TEST(RasterRows, EveryRowReachesItsExporterInTheLibrary) {
  for (const RasterFormat& raster : kRasterFormats) {
    EXPECT_NE(LoadedExporter(raster.entry), nullptr) << raster.entry;
  }
  // An entry the library does not export fails with the loader's reason, which names it.
  try {
    LoadedExporter("vqExportNothing");
    ADD_FAILURE() << "an entry the library lacks was found";
  } catch (const std::runtime_error& error) {
    EXPECT_THAT(error.what(),
                ::testing::AllOf(::testing::StartsWith("the raster and video exports cannot be "
                                                       "loaded ("),
                                 ::testing::HasSubstr("vqExportNothing")));
  }
}

}  // namespace
}  // namespace vq::exports
