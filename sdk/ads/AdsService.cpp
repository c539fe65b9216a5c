/*
 * Swaps the ads implementation behind a lasting facade and keeps the opt-out in the preference
 * store. The constructor picks the first implementation from the stored key, and later swaps go
 * through the container, which has this object as its listener.
 */
#include "sdk/ads/AdsService.h"

#include "platform/IPreferenceStore.h"
#include "sdk/ads/PlaceholderAdsServices.h"

namespace shoal::sdk {

AdsService::AdsService(platform::IPreferenceStore& prefs) : _prefs(prefs) {
    std::shared_ptr<IAdsService> first;
    if (IsPermanentlyDisabled()) {
        first = std::make_shared<DisabledAdsService>();
    } else {
        first = std::make_shared<NoopAdsService>();
    }
    _container = std::make_unique<ReplaceableContainer<IAdsService>>(std::move(first), *this);
}

void AdsService::DisableAdsService() {
    // Hiding must come before the swap, since afterwards Current() is the disabled service and the
    // old one would not get the calls.
    Current().HideBanner();
    Current().HideMrec();
    _container->ReplaceItem(std::make_shared<DisabledAdsService>());
    _prefs.SetInt(DisabledAdsKey, 1);
    _prefs.Save();
}

bool AdsService::IsPermanentlyDisabled() const {
    return _prefs.GetInt(DisabledAdsKey, 0) == 1;
}

void AdsService::EnableAdsService() {
    _container->ReplaceItem(std::make_shared<NoopAdsService>());
    _prefs.DeleteKey(DisabledAdsKey);
    _prefs.Save();
}

void AdsService::ReplaceService(std::shared_ptr<IAdsService> service) {
    // With the opt-out stored, the new service is not installed and this reference to it is
    // dropped.
    if (IsPermanentlyDisabled()) {
        return;
    }
    _container->ReplaceItem(std::move(service));
}

bool AdsService::IsInitialized() const {
    return dynamic_cast<NoopAdsService*>(_container->GetItem().get()) == nullptr;
}

void AdsService::OnItemReplaced(const std::shared_ptr<IAdsService>& oldItem,
                                const std::shared_ptr<IAdsService>& newItem) {
    if (!oldItem || !newItem) {
        return;
    }
    const auto* placeholder = dynamic_cast<NoopAdsService*>(oldItem.get());
    if (placeholder == nullptr) {
        return;
    }
    if (placeholder->BannerShown) {
        newItem->ShowBanner();
    }
    if (placeholder->MrecShown) {
        newItem->ShowMrec();
    }
}

}  // namespace shoal::sdk
