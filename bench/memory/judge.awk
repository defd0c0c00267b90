# Judges bench/memory/compare.sh's files: samples.csv (seconds, minimal_kb, game_kb) then
# stats.csv (the game's `stats` lines). Prints the figures; exits 1 when a limit is passed.
FNR == 1 { file++; for (i = 1; i <= NF; i++) col[file, $i] = i; next }
file == 1 && $2 > 0 && $3 > 0 {
  ratio = $3 / $2
  if (ratio > worst) { worst = ratio; worstAt = $1; worstGame = $3; worstMin = $2 }
  if ($2 > minimalPeak) minimalPeak = $2
  if ($3 > gamePeak) gamePeak = $3
}
file == 2 {
  label = $col[2, "label"]; rss = $col[2, "rss_kb"]; heap = $col[2, "heap_kb"]
  printf "  %-10s resident %6.1f MB  heap %6.1f MB  textures %4d  meshes %5d  timers %3d\n", label, rss / 1024, heap / 1024, $col[2, "textures"], $col[2, "meshes"], $col[2, "timers"]
  if (heap > heapPeak) { heapPeak = heap; heapAt = label }
  menuRss[label] = rss; menuHeap[label] = heap
}
END {
  printf "minimal program: resident up to %.1f MB\n", minimalPeak / 1024
  printf "game: resident up to %.1f MB; at worst %.2fx the minimal program (%.1f / %.1f MB, second %d)\n", gamePeak / 1024, worst, worstGame / 1024, worstMin / 1024, worstAt
  printf "game heap: up to %.1f MB (%s)\n", heapPeak / 1024, heapAt
  a = "menu-2"; b = "menu-" last
  grow = (menuRss[b] - menuRss[a]) / 1024
  printf "menu after race %d vs race 2: resident %+.1f MB, heap %+.1f MB\n", last, grow, (menuHeap[b] - menuHeap[a]) / 1024
  failed = 0
  if (worst > 2.0) { print "FAIL: the resident size passed twice the minimal program's"; failed = 1 }
  if (heapPeak > 100 * 1024) { print "FAIL: the heap passed 100 MB"; failed = 1 }
  if (!(a in menuRss) || !(b in menuRss)) { print "FAIL: no menu figures after race 2 and race " last; failed = 1 }
  else if (grow > 8 || grow < -8) { print "FAIL: the menu's resident size moved by more than 8 MB"; failed = 1 }
  if (!failed) print "memory: within the limits"
  exit failed
}
