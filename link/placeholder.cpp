// Folder library anchor; the folder's sources join it as they are written.
