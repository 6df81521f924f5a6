#pragma once
/// The developer's window for named copies of the save: saves the game as a new copy in a folder
/// of its own, lists the copies, renames and deletes them, shows what a copy holds beside the
/// live values, and picks one to be loaded at the restart it asks for.
#include <any>
#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "debug/hacker/base_panel_window.h"

namespace torv::debug::hacker {

class CustomArchiveSelector : public InputBlockingWindow {
public:
    static constexpr float MB = 1048576;
    static constexpr float KB = 1024;
    static constexpr std::size_t kNameMaxLength = 32;

    /// The window's action handler: (mode, first text, second text) -> the kept name for a
    /// rename, true otherwise.
    using ArchiveFunc = std::function<std::any(int mode, const std::string&, const std::string&)>;

    /// One copy: its name to edit, and the rename, select, delete and info buttons.
    class ArchiveEntity : public ItemUIEntity {
    public:
        static constexpr int Mode_Select = 0, Mode_Delete = 1, Mode_Rename = 2, Mode_ShowInfo = 3;

        ArchiveEntity(std::string name, ArchiveFunc callback)
            : _fileName(name), _oldName(std::move(name)), _callback(std::move(callback)) {}
        void Draw(BasePanelWindow& window) override;
        /// The edited name, cut to `kNameMaxLength` characters.
        void SetName(std::string_view name);
        /// What the rename button does.
        void Rename();
        /// What the select, delete and info buttons do: with the name edited, the edit is undone
        /// instead, and false tells the row to stop drawing its buttons.
        bool Press(int mode);

        std::string _fileName;
        std::string _oldName;

    private:
        ArchiveFunc _callback;
    };

    ~CustomArchiveSelector() override;

    static std::string GetCustomArchiveDirName() { return "custom_archive"; }
    /// The copies' folder; made when asked to and missing.
    static std::string _GetSavePath(bool create);
    static std::string GetFullPathFromName(const std::string& name);

    void LoadCustomArchiveInfos();
    void SaveArchive();
    /// Returns the name the row keeps: the new one (made unique with "(1)"s) when the file moved,
    /// else the old one.
    std::string RenameArchive(const std::string& oldName, std::string newName);
    /// Marks the copy to be loaded at the next start and restarts the game.
    void LoadArchive(const std::string& name);
    void DeleteArchive(const std::string& name);
    void ShowArchInfo(const std::string& path);
    /// The report `ShowArchInfo` shows.
    static std::string ArchInfoText(const std::string& path);

    static std::string LongSizeToString(std::int64_t size);
    /// Local time, "yyyyMMdd HH:mm:ss"; empty for 0.
    static std::string TimeToString(std::int64_t millis);
    /// A copy's name for a save at that instant, local time "yyyyMMdd_HHmmss".
    static std::string NameForTime(std::int64_t millis);

    const std::vector<std::unique_ptr<ArchiveEntity>>& Entities() const { return _entityList; }
    bool NeedsRefresh() const { return bRefresh; }
    /// Rebuilds the rows when a save, a delete or a failed rename asked for it.
    void Refresh();

protected:
    void OnCreate() override;
    void OnDraw() override;

private:
    std::any Handle(int mode, const std::string& first, const std::string& second);

    glm::vec2 _scrollPos{0, 0};
    std::vector<std::unique_ptr<ArchiveEntity>> _entityList;
    bool bRefresh = false;
};

}  // namespace torv::debug::hacker
