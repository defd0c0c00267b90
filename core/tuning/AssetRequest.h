#pragma once
#include <functional>
#include <future>
#include <memory>
#include <string>

#include "core/tuning/DataAsset.h"

// A tuning asset being loaded. The file is read and parsed on a loader thread; the caller polls
// isDone() on the main thread, which is also where a failed load is logged.
class AssetRequest {
public:
    using Factory = std::function<std::unique_ptr<DataAsset>()>;

    // Starts reading `resourcePath` in the background into a fresh asset made by `make`.
    static std::shared_ptr<AssetRequest> LoadAsync(const std::string& resourcePath, Factory make);
    // Reads it now; null (with a log line) when it is missing or not a JSON object.
    static std::shared_ptr<DataAsset> LoadNow(const std::string& resourcePath, const Factory& make);

    // Never blocks.
    bool isDone() const;
    // The asset once the load has finished; null before that and after a failed load.
    DataAsset* asset() const;

    struct Result {
        std::shared_ptr<DataAsset> asset;
        std::string error;  // empty on success
    };

private:
    std::shared_future<Result> pending_;
    mutable bool reported_ = false;
};
