# core sources
