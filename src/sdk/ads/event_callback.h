#pragma once
/// The receiving end of the ad package's answers: one receiver per placement id, named
/// "EventCallback_" and the id, and one shared receiver for the package's own messages. Each
/// parses its message's text and calls the listener or the pending question it belongs to.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "engine/scene/ref.h"
#include "sdk/ads/ad_records.h"

namespace torv::sdk {

class EventCallback : public Object {
public:
    using ValidCallback = std::function<void(bool)>;
    using ValidWithValueCallback = std::function<void(bool, std::string_view)>;

    static constexpr std::string_view TAG = "EventCallback";
    static constexpr std::string_view kNamePrefix = "EventCallback_";
    static constexpr std::string_view kListenerKey = "EventCallback_Listener";
    static constexpr std::string_view EventNameJsonKey = "eventNameKey";
    static constexpr std::string_view EventPropertyKey = "EventPropertyKey";
    static constexpr std::string_view EventPropertyValue = "EventPropertyValue";

    /// The placement's receiver with `listener` as its ad listener; its name.
    static std::string GetAdListenerNotifyName(std::string_view placementId, std::shared_ptr<IADListener> listener);
    static std::string GetInitListenerNotifyName(std::shared_ptr<IInitListener> listener);
    static std::string GetEventListenerNotifyName();
    /// Registers a question under the next id of its kind; the receiver's name and that id.
    static std::pair<std::string, std::int32_t> GetIsValidListenerNotifyName(std::string_view placementId,
                                                                             ValidCallback callback);
    static std::pair<std::string, std::int32_t> GetIsValidWithValueListenerNotifyName(std::string_view placementId,
                                                                                      ValidWithValueCallback callback);
    static std::pair<std::string, std::int32_t> GetIsReadyListenerNotifyName(std::string_view placementId,
                                                                             ValidCallback callback);
    /// Drops the placement's receiver with its listener and its pending questions.
    static void RemoveAdListener(std::string_view placementId);
    /// The receiver under a key (a placement id, or the shared one's name), or null.
    static EventCallback* Find(std::string_view key);
    /// Forgets every receiver: for tests.
    static void ClearForTests();

    void SetPlacementId(std::string id) { _placementId = std::move(id); }
    void SetInitListener(std::shared_ptr<IInitListener> l) { _initListener = std::move(l); }
    void SetAdListener(std::shared_ptr<IADListener> l) { _iadListener = std::move(l); }
    int PendingQuestions() const;

    /// One message of the package: its method and its text.
    void OnMessage(std::string_view method, std::string_view text);

private:
    static EventCallback& FindOrCreate(std::string_view key, bool shared);

    void Answer(std::map<std::int32_t, ValidCallback>& pending, std::string_view text);
    void OnInitError(std::string_view text);
    void OnSdkError(std::string_view text);
    void RelayEvent(std::string_view text);
    void RelayProperty(std::string_view text);

    std::string _placementId;
    std::shared_ptr<IInitListener> _initListener;
    std::shared_ptr<IADListener> _iadListener;
    std::int32_t isValidCallbackIndex = 0;
    std::map<std::int32_t, ValidCallback> _isValidListenerDict;
    std::int32_t isValidWithValueCallbackIndex = 0;
    std::map<std::int32_t, ValidWithValueCallback> _isValidWithValueListenerDict;
    std::map<std::int32_t, ValidCallback> _isReadyListenerDict;
    std::int32_t isReadyCallbackIndex = 0;
};

}  // namespace torv::sdk
