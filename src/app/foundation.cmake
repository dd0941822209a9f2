# preferences, version, file types, pictures, menu bar, dialogs
