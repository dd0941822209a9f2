#pragma once

class RecordingScriptRunner;
class TargetLink;

// Waits, with the event loop running, until the link has seen every text handed over
// through; the script doubles, where given, answer meanwhile as the test set them. False
// when a transfer is still under way after 10 s.
bool seeTransfersThrough(const TargetLink& link, RecordingScriptRunner* scripts = nullptr);
