/*
 * Builds tuning assets from JSON through one routine, Load, which returns a failure as text
 * instead of logging it. LoadAsync hands that routine to RunInBackground and keeps the shared
 * future, while LoadNow runs it on the calling thread. A background failure reaches the log only
 * once isDone or asset is called.
 */
#include "core/tuning/AssetRequest.h"

#include <chrono>
#include <nlohmann/json.hpp>

#include "core/tuning/TuningResources.h"
#include "engine/core/Log.h"
#include "engine/platform/BackgroundWork.h"

namespace {
AssetRequest::Result Load(const std::string& path, const TuningResources::Reader& read,
                          const AssetRequest::Factory& make) {
    std::optional<std::string> text = read(path);
    if (!text) return {nullptr, "tuning asset \"" + path + "\" not found"};
    // With exceptions turned off by the false, malformed text yields a discarded value, which the
    // next check turns into an error result.
    nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object())
        return {nullptr, "tuning asset \"" + path + "\" is not a JSON object"};
    std::shared_ptr<DataAsset> asset = make();
    asset->Read(doc);
    return {std::move(asset), {}};
}
}  // namespace

std::shared_ptr<AssetRequest> AssetRequest::LoadAsync(const std::string& resourcePath,
                                                      Factory make) {
    auto request = std::make_shared<AssetRequest>();
    // Fetched before the work starts and captured by copy, so the load keeps the reader that was
    // current at the request.
    TuningResources::Reader read = TuningResources::CurrentReader();
    // In the background where the platform has threads; the browser reads the file at once.
    request->pending_ = engine::RunInBackground(
        [resourcePath, read, make] { return Load(resourcePath, read, make); });
    return request;
}

std::shared_ptr<DataAsset> AssetRequest::LoadNow(const std::string& resourcePath,
                                                 const Factory& make) {
    Result r = Load(resourcePath, TuningResources::CurrentReader(), make);
    if (!r.error.empty()) engine::LogError(r.error);
    return r.asset;
}

bool AssetRequest::isDone() const {
    // A request not made by LoadAsync has no future to wait on, and waiting on an invalid one is
    // undefined.
    if (!pending_.valid()) return false;
    if (pending_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
    // Polling repeats, so this flag keeps a failure to one log line per request.
    if (!reported_) {
        reported_ = true;
        if (!pending_.get().error.empty()) engine::LogError(pending_.get().error);
    }
    return true;
}

// The raw pointer is owned by the future's result, so keep the request alive while using it.
DataAsset* AssetRequest::asset() const { return isDone() ? pending_.get().asset.get() : nullptr; }
