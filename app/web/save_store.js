// How the browser keeps the save (linked with --js-library). The data folder is
// IndexedDB through emscripten's IDBFS: copied into memory at the start and back
// after every save, one copy at a time. A Web Lock that the page's tabs share says
// which of them may write it. The game calls the brackenfold_* functions below and
// hears back through web_main.cpp's exports: the start, a save that did not reach
// the database, and the lock arriving late.
mergeInto(LibraryManager.library, {
  $BrackenfoldStore__deps: ['$FS', '$IDBFS'],
  $BrackenfoldStore: {
    folder: '',
    // Why nothing of this run can be kept, or '' while IndexedDB works.
    unusable: '',
    // Why the last copy to IndexedDB failed.
    lastFailure: '',
    // The tabs' lock: 'asking', 'held', 'elsewhere', 'arriving' (granted, the store
    // being read again) or 'failed' (no Web Locks: lockFailure says why).
    lockName: '',
    lockState: '',
    lockFailure: '',
    releaseLock: null,

    describe: (error) => {
      if (error && error.name) return error.name + ': ' + error.message;
      return error ? String(error) : 'no reason given';
    },

    // A sandboxed frame may throw on the very lookup of indexedDB.
    hasIndexedDB: () => {
      try {
        return typeof indexedDB == 'object' && indexedDB !== null;
      } catch (e) {
        return false;
      }
    },

    // IDBFS ends a copy only on a failed request or the transaction's completion.
    // A transaction that aborts when it commits (the origin's quota is full) would
    // leave the copy waiting for ever, and every later save behind it, so an abort
    // ends the copy too, as does a request's error (which IDBFS reads from the
    // wrong object and drops), and a transaction that cannot even be begun.
    endCopiesOnAbort: () => {
      const reconcile = IDBFS.reconcile;
      IDBFS.reconcile = (src, dst, callback) => {
        let ended = false;
        const end = (error) => {
          if (ended) return;
          ended = true;
          callback(error);
        };
        const remote = src.type === 'remote' ? src : dst;
        const db = remote.db;
        remote.db = {
          transaction: (stores, mode) => {
            const transaction = db.transaction(stores, mode);
            transaction.addEventListener('error', (event) => end(event.target.error || transaction.error));
            transaction.addEventListener('abort', () => end(
                transaction.error || new DOMException('The copy to IndexedDB was aborted.', 'AbortError')));
            return transaction;
          },
        };
        try {
          reconcile(src, dst, end);
        } catch (error) {
          end(error);
        } finally {
          remote.db = db;
        }
      };
    },

    copyIn: (done) => {
      if (BrackenfoldStore.unusable) return done(null);
      FS.syncfs(true, done);
    },

    // One copy at a time: IDBFS would otherwise run two at once over the same rows.
    // A save asked for meanwhile is copied once this copy has ended, however it ended.
    store: () => {
      if (BrackenfoldStore.unusable) return;
      if (Module.brackenfoldSaving) {
        Module.brackenfoldSaveAgain = true;
        return;
      }
      Module.brackenfoldSaving = true;
      BrackenfoldStore.copyOut(true);
    },

    copyOut: (mayReopen) => {
      FS.syncfs(false, (error) => {
        // Site data cleared under the page closes the connection that IDBFS keeps
        // and goes on using: the database is opened afresh and written again, once.
        if (error && mayReopen && error.name === 'InvalidStateError') {
          BrackenfoldStore.forgetConnection();
          return BrackenfoldStore.copyOut(false);
        }
        Module.brackenfoldSaving = false;
        if (error) {
          Module.brackenfoldSaveFailed = (Module.brackenfoldSaveFailed || 0) + 1;
          BrackenfoldStore.lastFailure = BrackenfoldStore.describe(error);
          Module._brackenfold_save_not_stored();
        } else {
          Module.brackenfoldSaved = (Module.brackenfoldSaved || 0) + 1;
        }
        if (Module.brackenfoldSaveAgain) {
          Module.brackenfoldSaveAgain = false;
          BrackenfoldStore.store();
        }
      });
    },

    forgetConnection: () => {
      const db = IDBFS.dbs[BrackenfoldStore.folder];
      delete IDBFS.dbs[BrackenfoldStore.folder];
      try {
        if (db) db.close();
      } catch (e) {
      }
    },

    // Asks for the tabs' lock without waiting; `answered(held)` once the browser has
    // said. A tab that gets it keeps it while the page lives (or until the game lets go).
    requestLock: (name, answered) => {
      const store = BrackenfoldStore;
      store.lockName = name;
      store.lockState = 'asking';
      let told = false;
      const answer = (held) => {
        if (told) return;
        told = true;
        answered(held);
      };
      const fail = (why) => {
        store.lockState = 'failed';
        store.lockFailure = why;
        answer(false);
      };
      let locks = null;
      try {
        locks = navigator.locks;
      } catch (e) {
      }
      if (!locks || typeof locks.request != 'function') {
        return fail('The browser shares no lock between the page\'s tabs (it has no Web Locks)');
      }
      locks.request(name, { ifAvailable: true }, (lock) => {
        if (!lock) {
          store.lockState = 'elsewhere';
          return answer(false);
        }
        store.lockState = 'held';
        return new Promise((release) => {
          store.releaseLock = release;
          answer(true);
        });
      }).catch((error) => fail('The tabs\' lock cannot be used (' + store.describe(error) + ')'));
    },

    // The other tab has let go: what it stored is read again before the game takes
    // it in and saves.
    lockArrived: () => {
      const store = BrackenfoldStore;
      store.lockState = 'arriving';
      store.copyIn((error) => {
        if (error) store.unusable = 'IndexedDB cannot be read again (' + store.describe(error) + ')';
        store.lockState = 'held';
        Module._brackenfold_save_lock_arrived();
      });
    },
  },

  // Makes the data folder and starts the game once the tabs' lock has answered and
  // the folder holds what IndexedDB kept. Without IndexedDB, or where it cannot be
  // read, the folder stays in memory only and the game is told why.
  brackenfold_store_open__deps: ['$BrackenfoldStore'],
  brackenfold_store_open: function(folder, lockName) {
    const store = BrackenfoldStore;
    store.folder = UTF8ToString(folder);
    FS.mkdir(store.folder);
    // The lock first, as on a desktop, so that no other tab writes between this
    // read and this tab's saves.
    store.requestLock(UTF8ToString(lockName), () => {
      if (!store.hasIndexedDB()) {
        store.unusable = 'the browser gives this page no IndexedDB';
        return Module._brackenfold_start_after_sync();
      }
      store.endCopiesOnAbort();
      FS.mount(IDBFS, {}, store.folder);
      store.copyIn((error) => {
        if (error) store.unusable = 'IndexedDB cannot be read (' + store.describe(error) + ')';
        Module._brackenfold_start_after_sync();
      });
    });
  },

  brackenfold_store_sync__deps: ['$BrackenfoldStore'],
  brackenfold_store_sync: function() {
    BrackenfoldStore.store();
  },

  // Why nothing of this run can be kept, into `text`; false while IndexedDB works.
  brackenfold_store_unusable__deps: ['$BrackenfoldStore'],
  brackenfold_store_unusable: function(text, size) {
    stringToUTF8(BrackenfoldStore.unusable, text, size);
    return BrackenfoldStore.unusable !== '';
  },

  brackenfold_store_last_failure__deps: ['$BrackenfoldStore'],
  brackenfold_store_last_failure: function(text, size) {
    stringToUTF8(BrackenfoldStore.lastFailure, text, size);
  },

  // 0: this tab holds the lock `name`; 1: another tab does, or the answer is still
  // to come (a try has been started); 2: there is no such lock here (`text` says why).
  brackenfold_lock_take__deps: ['$BrackenfoldStore'],
  brackenfold_lock_take: function(name, text, size) {
    const store = BrackenfoldStore;
    const wanted = UTF8ToString(name);
    if (store.lockName === wanted && store.lockState !== 'elsewhere') {
      if (store.lockState === 'held') return 0;
      if (store.lockState !== 'failed') return 1;
    } else {
      if (store.releaseLock) store.releaseLock();
      store.releaseLock = null;
      store.requestLock(wanted, (held) => {
        if (held) store.lockArrived();
      });
    }
    if (store.lockState !== 'failed') return 1;
    stringToUTF8(store.lockFailure, text, size);
    return 2;
  },

  brackenfold_lock_release__deps: ['$BrackenfoldStore'],
  brackenfold_lock_release: function() {
    const store = BrackenfoldStore;
    if (store.releaseLock) store.releaseLock();
    store.releaseLock = null;
    store.lockName = '';
    store.lockState = '';
  },
});
