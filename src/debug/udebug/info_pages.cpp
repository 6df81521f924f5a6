/*
 * Turns the state of the engine and the machine into titled sections of label and value rows and
 * draws them as boxes. A page's Collect only gathers finished strings, so it can be called without
 * drawing; OnDrawScrollable calls it and passes the sections on to DrawSection. No page stores
 * what it collected, so a value is as fresh as the draw that shows it. The quality section takes a
 * path of its own, since it holds a switch besides its rows. The small helpers at the top fix how
 * flags, floats and missing values are spelled.
 */
#include "debug/udebug/info_pages.h"

#include <fmt/format.h>

#include <filesystem>

#include "core/host/torv_configure.h"
#include "core/host/user_time_stamp.h"
#include "core/util/path_helper.h"
#include "design_data/constants/configure.h"
#include "engine/app/app.h"
#include "engine/app/system_info.h"
#include "engine/assets/bundles.h"
#include "engine/core/clock.h"
#include "engine/gui/gui.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"

namespace torv::udebug::debug::debug_item {

namespace {

// The capitalized words are the values the pages show, so a change here alters the flag rows of
// every page.
std::string Flag(bool value) {
    return value ? "True" : "False";
}

/// A float in the general format: six significant digits, no trailing zeros.
std::string Float(double value) {
    // For example 0.0166667 stays as it is, 2.50 becomes 2.5 and 123456.7 becomes 123457. From a
    // million on the format switches to an exponent, so 1234567 reads 1.23457e+06; a long-running
    // clock will show that.
    return fmt::format("{:g}", value);
}

// InfoRow holds std::string, and a string_view does not convert to one implicitly, so the copy is
// made here once for the many rows that need it.
std::string NA() {
    return std::string(kNotAvailable);
}

/// The rows whose labels are given and whose values this platform does not have.
void AddUnavailable(std::vector<InfoRow>& rows, std::initializer_list<std::string_view> labels) {
    // The rows are appended in the order given, behind what is already there. That is why the
    // pages call this several times between their own rows instead of once: the position of the
    // call decides where the labels appear.
    for (const auto label : labels) rows.push_back({std::string(label), NA()});
}

const gui::Style& BoldLabel() {
    // The style is built on the first call and kept for the life of the program, so its address
    // can be handed to the gui on every draw. Rich text is switched on in a copy, which leaves the
    // skin's own label style alone. A skin changed after the first call is not picked up here.
    static const gui::Style style = [] {
        gui::Style s = gui::GetSkin().label;
        s.richText = true;
        return s;
    }();
    return style;
}

}  // namespace

// The title stands above the box, not in it, and needs the rich-text style because its bold tags
// are part of the string. BeginVertical and EndVertical have to stay paired, so an early return
// between them would leave the layout group open.
void InfoPageItem::DrawSection(const InfoSection& section) {
    gui::Label(section.title, &BoldLabel());
    gui::BeginVertical(&gui::GetSkin().box);
    for (const auto& row : section.rows) DrawItem(row.label, row.value);
    gui::EndVertical();
}

void InfoPageItem::OnDrawScrollable() {
    // Collect is virtual, so this one loop serves every page that does not override it. The
    // returned vector is a temporary that the range-based loop keeps alive until its end, which
    // makes the references to its sections valid throughout.
    for (const auto& section : Collect()) DrawSection(section);
}

std::vector<InfoSection> SystemInfoItem::Collect() const {
    // Read once and used for all machine rows, so the values of one draw belong together. An empty
    // string or an empty optional in it stands for a value that could not be found and becomes n/a
    // below.
    const MachineInfo machine = ReadMachineInfo();
    InfoSection s{"<b>System Information</b>", {}};
    auto& r = s.rows;
    r.push_back({"Device Unique ID:", NA()});
    r.push_back({"Device Name:", machine.hostName.empty() ? NA() : machine.hostName});
    r.push_back({"Device Type:", "Desktop"});
    r.push_back({"Device Model:", NA()});
    r.push_back({"Processor Type:", machine.processorType.empty() ? NA() : machine.processorType});
    // Unlike its neighbours this row has no n/a case: the count is printed whatever it is, zero
    // included.
    r.push_back({"Processor _count:", std::to_string(machine.processorCount)});
    // The optional is tested before it is dereferenced; the unit is added only to a real number,
    // so a missing frequency reads n/a and not n/a MHz.
    r.push_back({"Processor Frequency:",
                 machine.processorFrequencyMHz ? fmt::format("{} MHz", *machine.processorFrequencyMHz) : NA()});
    r.push_back({"System Memory Size:", machine.systemMemoryMB ? fmt::format("{} MB", *machine.systemMemoryMB) : NA()});
    r.push_back({"Operating System Family:", "Linux"});
    r.push_back({"Operating System:", OperatingSystemDescription()});
    AddUnavailable(r, {"Battery Status:", "Battery Level:"});
    r.push_back({"Supports Audio:", Flag(true)});
    r.push_back({"Supports Location Service:", Flag(false)});
    r.push_back({"Supports Accelerometer:", Flag(false)});
    r.push_back({"Supports Gyroscope:", Flag(false)});
    r.push_back({"Supports Vibration:", Flag(false)});
    return {s};
}

std::vector<InfoSection> EnvironmentInfoItem::Collect() const {
    InfoSection s{"<b>Environment Information</b>", {}};
    auto& r = s.rows;
    r.push_back({"Product Name:", "Torv"});
    r.push_back({"Company Name:", NA()});
    // An empty identifier would leave a blank cell, so it is shown as n/a.
    r.push_back({"Game Identifier:",
                 design_data::Configure::ID::PackageID.empty() ? NA() : design_data::Configure::ID::PackageID});
    // The program and the engine share one version constant, so this row and the next change
    // together.
    r.push_back({"Application Version:", std::string(core::kAppVersion)});
    r.push_back({"Engine Version:", std::string(core::kAppVersion)});
    r.push_back({"Platform:", "LinuxPlayer"});
    r.push_back({"System Language:", NA()});
    AddUnavailable(r, {"Cloud Project Id:", "Build Guid:"});
    // The cast makes the rate a whole number, so the row shows no decimal places.
    r.push_back({"Target Frame Rate:", fmt::format("{}", static_cast<int>(App::kFramesPerSecond))});
    r.push_back({"Internet Reach ability:", NA()});
    r.push_back({"Background Loading Priority:", NA()});
    // There may be no current App, for instance when Collect runs outside a running one. This row
    // reports exactly that, and the focus and batch rows below test the pointer first, so they
    // read False in that case instead of dereferencing null.
    r.push_back({"Is Playing:", Flag(App::Current() != nullptr)});
    r.push_back({"Splash Screen Is Finished:", Flag(true)});
    r.push_back({"Run In Background:", Flag(false)});
    AddUnavailable(r, {"Install Name:", "Install Mode:", "Sandbox Type:"});
    r.push_back({"Is Mobile Platform:", Flag(false)});
    r.push_back({"Is Console Platform:", Flag(false)});
    r.push_back({"Is Editor:", Flag(false)});
    r.push_back({"Is Focused:", Flag(App::Current() && !App::Current()->IsInBackground())});
    // Batch mode here means that the App runs on the virtual clock; no separate setting is
    // consulted.
    r.push_back({"Is Batch Mode:", Flag(App::Current() && App::Current()->GetClockMode() == ClockMode::Virtual)});
    return {s};
}

std::string ScreenInfoItem::SleepTimeoutText(int timeout) {
    // Only -2 and -1 have names. Any other number is printed unchanged, so 30 gives 30, 0 gives 0
    // and even -3 gives -3.
    if (timeout == -2) return "System Setting";
    if (timeout == -1) return "Never Sleep";
    return std::to_string(timeout);
}

std::vector<InfoSection> ScreenInfoItem::Collect() const {
    constexpr int kNeverSleep = -1;  // the game keeps the screen awake
    const glm::ivec2 size = Screen::GetSize();
    // The size from Screen is multiplied by the pixel scale to get real pixels, and the cast drops
    // the fraction: a width of 801 at scale 1.5 gives 1201.5 and is shown as 1201. The resolution
    // rows use this size, while the Screen Size row and the orientation use the unscaled one.
    const glm::ivec2 real{static_cast<int>(size.x * Screen::GetPixelScale()),
                          static_cast<int>(size.y * Screen::GetPixelScale())};
    const glm::vec4 safe = Screen::GetSafeArea();
    InfoSection s{"<b>Screen Information</b>", {}};
    auto& r = s.rows;
    // The 60 is a fixed text value, not a measured refresh rate; the Support Resolutions row below
    // repeats the same string, so the two should be changed together.
    r.push_back({"Current Resolution", fmt::format("{} x {} @ {}Hz", real.x, real.y, 60)});
    r.push_back({"Screen Size", fmt::format("{} x {}", size.x, size.y)});
    r.push_back({"Screen DPI", NA()});
    // A square screen counts as portrait, because equal sides satisfy the comparison.
    r.push_back({"Screen Orientation", size.y >= size.x ? "Portrait" : "LandscapeLeft"});
    r.push_back({"Is Full Screen", Flag(false)});
    r.push_back({"Full Screen Mode", "Windowed"});
    r.push_back({"Sleep Timeout", SleepTimeoutText(kNeverSleep)});
    r.push_back({"Cursor Visible", Flag(true)});
    r.push_back({"Cursor Lock State", "None"});
    r.push_back({"Auto Landscape _left", Flag(false)});
    r.push_back({"Auto Landscape Right", Flag(false)});
    r.push_back({"Auto Portrait", Flag(true)});
    r.push_back({"Auto Portrait Upside Down", Flag(false)});
    // The vector carries the width in z and the height in w, after the position in x and y.
    r.push_back({"Safe Area",
                 fmt::format("(x:{:.2f}, y:{:.2f}, width:{:.2f}, height:{:.2f})", safe.x, safe.y, safe.z, safe.w)});
    r.push_back({"Support Resolutions", fmt::format("{} x {} @ {}Hz", real.x, real.y, 60)});
    return {s};
}

std::string GraphicsInfoItem::ShaderLevelText(int level) {
    // The tens are the major number and the last digit the minor one: 35 gives 35 / 10 = 3 and 35
    // % 10 = 5, hence Shader Model 3.5.
    return fmt::format("Shader Model {}.{}", level / 10, level % 10);
}

std::vector<InfoSection> GraphicsInfoItem::Collect() const {
    const GraphicsInfo& g = GetGraphicsInfo();
    // Two things lead to n/a here: the graphics information as a whole is not known, or it is
    // known but this one text is empty.
    const auto known = [&](const std::string& text) { return g.known && !text.empty() ? text : NA(); };
    // Numbers have no empty state, so only the overall known flag is checked and a zero is shown
    // as 0.
    const auto number = [&](int value) { return g.known ? std::to_string(value) : NA(); };
    constexpr int kEsShaderLevel = 35;  // OpenGL ES 3.0
    InfoSection s{"<b>Graphics Information</b>", {}};
    auto& r = s.rows;
    AddUnavailable(r, {"Device ID:"});
    r.push_back({"Device Name:", known(g.renderer)});
    AddUnavailable(r, {"Device Vendor ID:"});
    r.push_back({"Device Vendor:", known(g.vendor)});
    r.push_back({"Device Type:", g.known ? "OpenGLES3" : NA()});
    r.push_back({"Device Version:", known(g.version)});
    r.push_back({"Memory Size:", NA()});
    r.push_back({"Multi Threaded:", Flag(false)});
    r.push_back({"Shader Level:", g.known ? ShaderLevelText(kEsShaderLevel) : NA()});
    AddUnavailable(r, {"Global Maximum LOD:", "Active Tier", "Active Color Gamut"});
    r.push_back({"NPOT Support:", g.known ? "Full" : NA()});
    r.push_back({"Max Texture Size:", number(g.maxTextureSize)});
    r.push_back({"Supported Render Target _count:", number(g.maxDrawBuffers)});
    r.push_back({"Copy Texture Support:", NA()});
    r.push_back({"Uses Reversed ZBuffer:", Flag(false)});
    r.push_back({"Max Cube map Size:", number(g.maxCubeMapSize)});
    r.push_back({"Graphics UV Starts At Top:", Flag(false)});
    AddUnavailable(r, {"Min Constant Buffer Offset Alignment:", "Has Hidden Surface Removal On GPU:",
                       "Has Dynamic Uniform Array Indexing In Fragment Shaders:", "Supports Sparse Textures:"});
    // What OpenGL ES 3.0 offers the renderer.
    r.push_back({"Supports 3D Textures:", Flag(g.known)});
    AddUnavailable(r, {"Supports Shadows:", "Supports Raw Shadow Depth Sampling:"});
    r.push_back({"Supports Compute Shader:", Flag(false)});
    // The flag rows built from g.known read False, not n/a, as long as the graphics information is
    // not known. Once it is, they say True without asking for the single feature, since OpenGL ES
    // 3.0 has it.
    r.push_back({"Supports Instancing:", Flag(g.known)});
    r.push_back({"Supports 2D Array Textures:", Flag(g.known)});
    AddUnavailable(r, {"Supports Motion Vectors:", "Supports Cube map Array Textures:"});
    r.push_back({"Supports 3D Render Textures:", Flag(g.known)});
    AddUnavailable(r, {"Supports Texture Wrap Mirror Once", "Supports Graphics Fence", "Supports Async Compute",
                       "Supports Multi sampled Textures", "Supports Async GPU Read back"});
    r.push_back({"Supports 32bits Index Buffer", Flag(g.known)});
    AddUnavailable(r,
                   {"Supports Hardware Quad Topology", "Supports Mip Streaming", "Supports Multi sample Auto Resolve",
                    "Supports Separated Render Targets Blend:", "Supports Set Constant Buffer:"});
    return {s};
}

std::string OtherInfoItem::TimeScaleText(float scale) {
    // The tests run in this order so that zero and negative scales are caught as Pause before the
    // test for less than one, which they would pass too. Exactly 1 fails all three and is Normal.
    const char* description = scale <= 0 ? "Pause" : scale < 1 ? "Slower" : scale > 1 ? "Faster" : "Normal";
    return fmt::format("{} [{}]", scale, description);
}

std::vector<InfoSection> OtherInfoItem::Collect() const {
    std::vector<InfoSection> sections;
    // Only the size is used, so the root count covers the top level of the scene and not the nodes
    // beneath it.
    const auto& top = Scene::Get().TopLevel();
    sections.push_back({"<b>Scene Information</b>",
                        {{"Scene _count:", "1"},
                         {"Scene _count In Build Settings:", "1"},
                         {"Active Scene Name:", "Main"},
                         {"Active Scene Path:", NA()},
                         {"Active Scene Build Index:", "0"},
                         {"Active Scene Is Dirty:", Flag(false)},
                         {"Active Scene Is Loaded:", Flag(true)},
                         {"Active Scene Is Valid:", Flag(true)},
                         {"Active Scene Root _count:", std::to_string(top.size())}}});

    std::string persistent;
    // The lookup can throw, and Collect runs inside a draw, so the failure is confined to this one
    // row and the remaining sections are still built. Since the page collects anew each time, the
    // path appears once the lookup succeeds.
    try {
        persistent = core::PathHelper::GetPersistentDataPath();
    } catch (const std::exception&) {
        persistent = NA();  // no data folder (yet)
    }
    // The data path and the streaming assets path are the same folder, the one for packed bundles
    // beside the program.
    sections.push_back({"<b>Path Information</b>",
                        {{"Data Path:", Bundles::PackedFolderBesideProgram().string()},
                         {"Persistent Data Path:", persistent},
                         {"Streaming Assets Path:", Bundles::PackedFolderBesideProgram().string()},
                         {"Temporary Cache Path:", std::filesystem::temp_directory_path().string()},
                         {"Console Log Path:", NA()}}});

    InfoSection time{"<b>Time Information</b>", {}};
    // This refers to the rows inside the section, so every row has to be added before the section
    // is moved into the list; afterwards the reference points at a moved-from vector.
    auto& t = time.rows;
    t.push_back({"Time Scale", TimeScaleText(Clock::TimeScale())});
    t.push_back({"Realtime Since Startup", Float(Clock::RealTime())});
    // This row and the next show the same clock reading, Clock::Time(). The realtime and unscaled
    // rows likewise share Clock::RealTime().
    t.push_back({"Time Since Level Load", Float(Clock::Time())});
    t.push_back({"Time", Float(Clock::Time())});
    t.push_back({"Fixed Time", NA()});
    t.push_back({"Unscaled Time", Float(Clock::RealTime())});
    t.push_back({"Fixed Unscaled Time", NA()});
    t.push_back({"Delta Time", Float(Clock::DeltaTime())});
    t.push_back({"Fixed Delta Time", NA()});
    t.push_back({"Unscaled Delta Time", Float(Clock::UnscaledDeltaTime())});
    t.push_back({"Fixed Unscaled Delta Time", NA()});
    t.push_back({"Smooth Delta Time", NA()});
    t.push_back({"Maximum Delta Time", Float(App::kLongestRealFrame)});
    t.push_back({"Maximum Particle Delta Time", NA()});
    t.push_back({"Frame _count", std::to_string(Clock::FrameCount())});
    t.push_back({"Rendered Frame _count", NA()});
    t.push_back({"Capture Framerate", "0"});
    t.push_back({"In Fixed Time Step", Flag(false)});
    sections.push_back(std::move(time));

    // The title doubles as the key by which OnDrawScrollable finds this section. Changing it here
    // alone would draw the rows without the switch.
    sections.push_back({"<b>Quality Level</b>", {{"Current Quality Level:", NA()}}});

    InfoSection rendering{"<b>Rendering Information</b>", {}};
    AddUnavailable(
        rendering.rows,
        {"Active Color Space:", "Desired Color Space:", "Max Queued Frames:", "Pixel Light _count:",
         "_master Texture Limit:", "Anisotropic Filtering:", "Anti Aliasing:", "Soft Particles:", "Soft Vegetation:",
         "Realtime Reflection Probes:", "Billboards Face Camera Position:", "Resolution Scaling Fixed DPI Factor:",
         "Texture Streaming Enabled", "Texture Streaming Add All Cameras", "Texture Streaming Memory Budget",
         "Texture Streaming Renderers Per Frame", "Texture Streaming Max Level Reduction",
         "Texture Streaming Max File IO Requests"});
    sections.push_back(std::move(rendering));

    InfoSection shadows{"<b>Shadows Information</b>", {}};
    AddUnavailable(shadows.rows, {"Shadow mask Mode:", "Shadow Quality:", "Shadow Resolution:", "Shadow Projection:",
                                  "Shadow Distance:", "Shadow Near Plane Offset:", "Shadow Cascades:",
                                  "Shadow Cascade 2 Split:", "Shadow Cascade 4 Split:"});
    sections.push_back(std::move(shadows));

    InfoSection other{"<b>Other Information</b>", {}};
    // The rows without a value are split over two calls so that the VSync row keeps its place
    // between them.
    AddUnavailable(other.rows, {"Skin Weights:"});
    other.rows.push_back({"VSync _count:", "1"});
    AddUnavailable(other.rows,
                   {"LOD Bias:", "Maximum LOD Level:", "Particle Ray cast Budget:", "Async Upload Time Slice:",
                    "Async Upload Buffer Size:", "Async Upload Persistent Buffer:"});
    sections.push_back(std::move(other));

    sections.push_back({"<b>Web Player Information</b>", {{"Absolute URL:", NA()}}});
    return sections;
}

void OtherInfoItem::OnDrawScrollable() {
    // Must match the title set in Collect character for character, bold tags included, because the
    // comparison is on the whole string.
    static constexpr std::string_view kQualityTitle = "<b>Quality Level</b>";
    for (const auto& section : Collect()) {
        if (section.title != kQualityTitle) {
            DrawSection(section);
            continue;
        }
        // The desktop has one fixed quality: the switch is there, with no levels to choose from.
        gui::Label(section.title, &BoldLabel());
        // This repeats the steps of DrawSection instead of calling it, because the switch belongs
        // inside the box and DrawSection closes the box before it returns.
        gui::BeginVertical(&gui::GetSkin().box);
        for (const auto& row : section.rows) DrawItem(row.label, row.value);
        // The toggle takes the present state and returns the one after this draw, so the result
        // has to be stored back. The field is static: the choice is shared by all pages of this
        // type and outlives them.
        _applyExpensiveChanges =
            gui::Toggle(_applyExpensiveChanges, "Apply expensive changes on quality level change.");
        gui::EndVertical();
    }
}

}  // namespace torv::udebug::debug::debug_item
