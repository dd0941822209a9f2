# gui sources
