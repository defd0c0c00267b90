# Judges the live counters the long-play run wrote (stats.csv, one line per round, all taken at
# the same moment of a round: back on the menu). Lines before `warm` game seconds are the warm-up
# (caches filling, the lot filling with cars, Endless opening at level 29) and only counted.
# After it: the heap in use (the resident memory where the heap is not reported) must stay
# within `limit_mb` of its lowest value, and no counter may trend upwards (see below).
# limit_mb=none leaves memory unjudged and caches=report only prints the caches (short runs,
# where the caches are still filling and memory is the sanitizers').
#   awk -F, -v warm=4500 -v limit_mb=5 -f check.awk stats.csv
BEGIN {
    if (warm == "") warm = 4500
    if (limit_mb == "") limit_mb = 5
    if (caches == "") caches = "judge"
}
NR == 1 {
    for (i = 1; i <= NF; ++i) column[$i] = i
    if (!("rss_kb" in column) || !("game_seconds" in column)) {
        print "check: no rss_kb or game_seconds column"
        bad = 1
        exit 1
    }
    counters = 0
    # The world's drawing scale is a setting the game chose, not something held: not judged.
    for (i = 1; i <= NF; ++i)
        if ($i != "game_seconds" && $i != "label" && $i != "scene" && $i != "rss_kb" && $i != "heap_kb" &&
            $i != "world_scale_pct") name[++counters] = $i
    # What the caches hold varies race to race; what is left over must not climb at all.
    if ("meshes" in column && "meshes_held" in column) name[++counters] = "meshes_unheld"
    if ("textures" in column && "sprites" in column && "glyph_pages" in column) name[++counters] = "textures_unheld"
    split("objects components timers routines listeners meshes_unheld textures_unheld", exact, " ")
    for (i in exact) strict[exact[i]] = 1
    next
}
function field(key) { return key in column ? $column[key] + 0 : 0 }
{
    if ($column["game_seconds"] + 0 < warm + 0) {
        ++warmups
        next
    }
    ++n
    seconds[n] = $column["game_seconds"] + 0
    rss[n] = $column["rss_kb"] + 0
    heap[n] = field("heap_kb")
    for (c = 1; c <= counters; ++c) {
        if (name[c] == "meshes_unheld") value[c, n] = field("meshes") - field("meshes_held")
        else if (name[c] == "textures_unheld")
            value[c, n] = field("textures") - field("sprites") - field("glyph_pages") - field("road_textures")
        else value[c, n] = $column[name[c]] + 0
    }
}
END {
    if (bad) exit 1
    if (n < 4) {
        printf "check: only %d samples after the warm-up of %d s; play longer\n", n, warm
        exit 1
    }
    low = high = rss[1]
    heapLow = heapHigh = heap[1]
    for (i = 2; i <= n; ++i) {
        if (rss[i] < low) low = rss[i]
        if (rss[i] > high) high = rss[i]
        if (heap[i] < heapLow) heapLow = heap[i]
        if (heap[i] > heapHigh) heapHigh = heap[i]
    }
    printf "game time: %.0f s in all; %d samples from %.0f s to %.0f s after a warm-up of %d samples\n", \
        seconds[n], n, seconds[1], seconds[n], warmups
    printf "resident memory: %.1f MB to %.1f MB (spread %.2f MB); at the first sample %.1f MB, at the last %.1f MB\n", \
        low / 1024, high / 1024, (high - low) / 1024, rss[1] / 1024, rss[n] / 1024
    # The heap in use is judged where the allocator reports it: the resident size also keeps
    # the allocator's high-water mark, which a single longer race raises for good.
    failed = 0
    if (heapHigh > 0) {
        printf "heap in use: %.1f MB to %.1f MB (spread %.2f MB, allowed %s MB); at the first sample %.1f MB, at the last %.1f MB\n", \
            heapLow / 1024, heapHigh / 1024, (heapHigh - heapLow) / 1024, limit_mb, heap[1] / 1024, heap[n] / 1024
        spread = (heapHigh - heapLow) / 1024
    } else {
        spread = (high - low) / 1024
    }
    if (limit_mb != "none" && spread > limit_mb + 0) {
        print "FAIL: memory is not flat"
        failed = 1
    }
    # A counter grows when its least-squares trend over the judged samples adds more than two
    # (the live objects and what no cache holds) or more than a tenth of its mean (the caches,
    # which vary race to race but are bounded).
    sx = sxx = 0
    for (i = 1; i <= n; ++i) {
        sx += seconds[i]
        sxx += seconds[i] * seconds[i]
    }
    span = seconds[n] - seconds[1]
    for (c = 1; c <= counters; ++c) {
        sy = sxy = 0
        least = most = value[c, 1]
        for (i = 1; i <= n; ++i) {
            v = value[c, i]
            sy += v
            sxy += seconds[i] * v
            if (v < least) least = v
            if (v > most) most = v
        }
        mean = sy / n
        slope = (n * sxy - sx * sy) / (n * sxx - sx * sx)
        trend = slope * span
        allowed = (name[c] in strict) || mean / 10 < 2 ? 2 : mean / 10
        judged = (name[c] in strict) || caches != "report"
        verdict = !judged ? "reported" : trend > allowed ? "GREW" : "flat"
        printf "%-15s %8d to %8d, trend %+.1f over the run (allowed %+.1f): %s\n", name[c], least, most, trend, allowed, verdict
        if (judged && trend > allowed) failed = 1
    }
    if (failed) {
        print "soak check: FAILED"
        exit 1
    }
    print "soak check: passed"
}
