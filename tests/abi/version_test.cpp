#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

namespace {

// The version resource as Windows reads it for the file's properties.
class VersionResource {
 public:
  VersionResource() {
    DWORD unused = 0;
    const DWORD size = GetFileVersionInfoSizeA("quorvanel.dll", &unused);
    data_.resize(size);
    loaded_ = size != 0 && GetFileVersionInfoA("quorvanel.dll", 0, size, data_.data());
  }

  bool loaded() const { return loaded_; }

  std::string text(const char* name) {
    const std::string path = std::string("\\StringFileInfo\\040904B0\\") + name;
    char* value = nullptr;
    UINT length = 0;
    if (!VerQueryValueA(data_.data(), path.c_str(), reinterpret_cast<void**>(&value), &length)) {
      return {};
    }
    return value;
  }

  const VS_FIXEDFILEINFO* fixed() {
    VS_FIXEDFILEINFO* info = nullptr;
    UINT length = 0;
    VerQueryValueA(data_.data(), "\\", reinterpret_cast<void**>(&info), &length);
    return info;
  }

 private:
  std::vector<char> data_;
  bool loaded_ = false;
};

TEST(Version, ResourceNamesTheProductAndTheProjectVersion) {
  VersionResource resource;
  ASSERT_TRUE(resource.loaded());
  EXPECT_EQ(resource.text("ProductName"), "Quorvanel");
  EXPECT_EQ(resource.text("FileVersion"), QUORVANEL_VERSION);
  EXPECT_EQ(resource.text("ProductVersion"), QUORVANEL_VERSION);
  EXPECT_EQ(resource.text("OriginalFilename"), "quorvanel.dll");
  EXPECT_FALSE(resource.text("FileDescription").empty());

  const VS_FIXEDFILEINFO* fixed = resource.fixed();
  ASSERT_NE(fixed, nullptr);
  EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
  EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_DLL));
  EXPECT_EQ(HIWORD(fixed->dwFileVersionMS), QUORVANEL_VERSION_MAJOR);
  EXPECT_EQ(LOWORD(fixed->dwFileVersionMS), QUORVANEL_VERSION_MINOR);
  EXPECT_EQ(HIWORD(fixed->dwFileVersionLS), QUORVANEL_VERSION_PATCH);
}

// The DLL, its archive and the LV2 bundle carry one version, and it is a release: LV2 shows a
// plugin whose minor version is 0 as experimental, and an odd minor or micro version as a
// development release, so a release has a non-zero even minor and an even patch.
TEST(Version, ResourceCarriesAReleaseVersion) {
  VersionResource resource;
  ASSERT_TRUE(resource.loaded());
  const VS_FIXEDFILEINFO* fixed = resource.fixed();
  ASSERT_NE(fixed, nullptr);
  const unsigned minor = LOWORD(fixed->dwFileVersionMS);
  const unsigned patch = HIWORD(fixed->dwFileVersionLS);
  EXPECT_GT(minor, 0u);
  EXPECT_EQ(minor % 2, 0u) << minor;
  EXPECT_EQ(patch % 2, 0u) << patch;
  EXPECT_EQ(fixed->dwProductVersionMS, fixed->dwFileVersionMS);
  EXPECT_EQ(fixed->dwProductVersionLS, fixed->dwFileVersionLS);
  const std::string text = std::to_string(HIWORD(fixed->dwFileVersionMS)) + "." +
                           std::to_string(minor) + "." + std::to_string(patch);
  EXPECT_EQ(resource.text("FileVersion"), text);
  EXPECT_EQ(resource.text("ProductVersion"), text);
}

}  // namespace
