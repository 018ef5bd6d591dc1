-- The empty stored-task database of the current format. The program makes the user's
-- database from this text on its first use (each statement ends with ";" at a line end).
CREATE TABLE DatabaseInfo (
    Name TEXT PRIMARY KEY NOT NULL,
    Value TEXT NOT NULL
);
INSERT INTO DatabaseInfo (Name, Value) VALUES ('format', '10');
CREATE TABLE ShortcutsRecord (
    Id INTEGER PRIMARY KEY NOT NULL,
    ChartPath TEXT NOT NULL DEFAULT '',
    SecondPath TEXT NOT NULL DEFAULT '',
    AdapterName TEXT NOT NULL DEFAULT '',
    Kind INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE TaskParameters (
    TaskId INTEGER NOT NULL,
    Number INTEGER NOT NULL,
    TextValue TEXT,
    BytesValue BLOB,
    PRIMARY KEY (TaskId, Number)
);
