#pragma once
// The browser's keeping of the save, in JavaScript (save_store.js): IndexedDB behind
// the data folder and the lock that the page's tabs share. Texts come back into the
// caller's buffer, cut to its size.

extern "C" {

// Makes `folder`, asks for the lock `lockName`, fills the folder from IndexedDB and
// then calls brackenfold_start_after_sync.
void brackenfold_store_open(const char* folder, const char* lockName);
// Copies the folder to IndexedDB once the copy under way, if any, has ended.
void brackenfold_store_sync();
// Whether nothing of this run can be kept (no IndexedDB, or it could not be read),
// with the reason in `text`.
bool brackenfold_store_unusable(char* text, int size);
// Why the last copy to IndexedDB failed.
void brackenfold_store_last_failure(char* text, int size);
// 0: this tab holds the lock `name`; 1: another tab does, or the answer is still to
// come; 2: the browser has no such lock (the reason in `text`).
int brackenfold_lock_take(const char* name, char* text, int size);
void brackenfold_lock_release();
}
