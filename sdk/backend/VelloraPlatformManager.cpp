/*
 * Forwards calls to the native Java class through a class handle that is looked up on first use
 * and cached until Reset. Init and SendEvent catch and log failures, including a failed class
 * lookup, because Native() runs inside their try blocks. The advertising-id calls have no such
 * guard, so their exceptions reach the caller.
 */
#include "sdk/backend/VelloraPlatformManager.h"

#include <exception>
#include <variant>

#include "platform/Platform.h"
#include "sdk/backend/Vellora.h"
#include "sdk/core/Corvane.h"

namespace shoal::sdk {

std::shared_ptr<platform::IJavaClass>& VelloraPlatformManager::Handle() {
    static std::shared_ptr<platform::IJavaClass> handle;
    return handle;
}

void VelloraPlatformManager::Reset() {
    Handle().reset();
}

platform::IJavaClass& VelloraPlatformManager::Native() {
    auto& handle = Handle();
    // If the lookup throws, the handle stays empty and the next call tries again.
    if (!handle) {
        handle = platform::Platform::Java().FindClass(NativeClass);
    }
    return *handle;
}

void VelloraPlatformManager::Init(const std::string& appToken, const std::string& gameId) {
    try {
        Native().CallStatic("Init", {appToken, gameId});
    } catch (const std::exception& error) {
        Corvane::Logger().LogError(Vellora::LoggerOrigin,
                                   std::string("Native Init failed: ") + error.what());
    }
}

void VelloraPlatformManager::SendEvent(const std::string& eventName, std::int32_t level,
                                       std::int32_t stage, const std::string& context,
                                       const std::string& appVersion, const std::string& device,
                                       const std::string& deviceId, const std::string& deviceIDFA,
                                       const std::string& deviceOS, const std::string& fps) {
    const auto& state = Vellora::Static();
    // Dropped before the class is touched, so an early event does not even trigger the lookup.
    if (state.CurrentState != Vellora::State::Initialized) {
        return;
    }
    try {
        Native().CallStatic("SendEvent",
                            {eventName, level, stage, context, appVersion, device, deviceId,
                             deviceIDFA, deviceOS, fps, state.source, state.campaign});
    } catch (const std::exception& error) {
        Corvane::Logger().LogError(Vellora::LoggerOrigin,
                                   "Native SendEvent [" + eventName + "] failed: " + error.what());
    }
}

void VelloraPlatformManager::DetermineAdvertisingInfo() {
    Native().CallStatic("determineAdvertisingInfo", {});
}

bool VelloraPlatformManager::CheckIdfa() {
    // A static field of another type makes std::get throw std::bad_variant_access.
    return std::get<bool>(Native().GetStatic("CheckIdfa"));
}

std::string VelloraPlatformManager::Idfa() {
    return std::get<std::string>(Native().GetStatic("IDFA"));
}

}  // namespace shoal::sdk
