// The game's own queue of keys typed ahead: at most 15 keys, oldest first.
#pragma once

#include <cstddef>
#include <string>

// As on the PC: keys that arrive while 15 wait are dropped, so a held key drives the ship
// for at most 15 frames after it is let go.
constexpr std::size_t keyQueueCapacity = 15;

// Takes the keys waiting in the host into the queue in arrival order; those that find it
// full are read and dropped.
void QueueWaitingKeys();
bool KeyQueued();
// The oldest queued key's text; the queue must hold one.
std::string TakeQueuedKey();
// Empties the queue; keys still in the host stay there.
void EmptyKeyQueue();
// Every waiting key thrown away, in the game's queue and in the host.
void DiscardWaitingKeys();
