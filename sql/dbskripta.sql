-- Creates every table and index of a new Vimarel database. The installer runs it with the sqlite3
-- tool on the new file "Vimarel.db", then runs ocistitabele.sql, which fills the code lists.
--
-- The tables have exactly the columns, declared types, keys and indexes of the program's own
-- creation statements, so those find every table present and change nothing.

.bail on
PRAGMA foreign_keys = ON;
BEGIN TRANSACTION;

-- Payers and their bank accounts.
CREATE TABLE IF NOT EXISTS Isplakjaci (
    ID          INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT,
    Naziv       NVARCHAR(50) NOT NULL,
    AdresaUlica NVARCHAR(50),
    AdresaBroj  NVARCHAR(10),
    Sediste     NVARCHAR(50),
    DanocenBroj CHAR(13) NOT NULL,
    EMail       VARCHAR(50)
);
CREATE UNIQUE INDEX IF NOT EXISTS Isplakjaci2 ON Isplakjaci (DanocenBroj);

CREATE TABLE IF NOT EXISTS IsplakjaciZiroSmetki (
    ID           INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT,
    IsplakjaciID INTEGER NOT NULL,
    ZiroSmetka   CHAR(15) NOT NULL,
    FOREIGN KEY (IsplakjaciID) REFERENCES Isplakjaci (ID)
);
CREATE UNIQUE INDEX IF NOT EXISTS IsplakjaciZiroSmetki1 ON IsplakjaciZiroSmetki (ZiroSmetka);

-- Recipients (natural persons) and their transaction accounts.
CREATE TABLE IF NOT EXISTS Primaci (
    ID          INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT,
    Ime         NVARCHAR(50) NOT NULL,
    Prezime     NVARCHAR(50) NOT NULL,
    Adresa      NVARCHAR(50),
    Mesto       NVARCHAR(50),
    OpstiniID   INTEGER NOT NULL,
    EMBG        CHAR(13) NOT NULL,
    DDVObvrznik INTEGER NOT NULL
);
CREATE UNIQUE INDEX IF NOT EXISTS Primaci2 ON Primaci (EMBG);

CREATE TABLE IF NOT EXISTS PrimaciZiroSmetki (
    ID         INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT,
    PrimaciID  INTEGER NOT NULL,
    ZiroSmetka CHAR(15) NOT NULL,
    FOREIGN KEY (PrimaciID) REFERENCES Primaci (ID)
);
CREATE UNIQUE INDEX IF NOT EXISTS PrimaciZiroSmetki1 ON PrimaciZiroSmetki (ZiroSmetka);

-- The four code lists: municipalities, income types, calculation types, payment types.
CREATE TABLE IF NOT EXISTS Opstini (
    ID     INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT,
    Sifra  NVARCHAR(10) NOT NULL UNIQUE,
    Opis   NVARCHAR(50) NOT NULL,
    Status INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS TipoviPrihodi (
    ID     INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT,
    Sifra  NVARCHAR(10) NOT NULL UNIQUE,
    Opis   NVARCHAR(50) NOT NULL,
    Status INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS TipoviKalkulacii (
    ID     INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT,
    Sifra  NVARCHAR(10) NOT NULL UNIQUE,
    Opis   NVARCHAR(50) NOT NULL,
    Status INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS TipoviPlacanja (
    ID     INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT,
    Sifra  NVARCHAR(10) NOT NULL UNIQUE,
    Opis   NVARCHAR(50) NOT NULL,
    Status INTEGER NOT NULL
);

-- Income sub-types with their deduction percentage and personal-tax flag.
CREATE TABLE IF NOT EXISTS Potprihodi (
    ID              INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT,
    Sifra           CHAR(3) NOT NULL,
    Opis            NVARCHAR(50) NOT NULL,
    ProcentOdbitoci INTEGER,
    SePlakjaPD      INTEGER,
    Status          INTEGER,
    TipoviPrihodiID INTEGER NOT NULL,
    FOREIGN KEY (TipoviPrihodiID) REFERENCES TipoviPrihodi (ID)
);

-- The personal income tax and VAT percentages, one row.
CREATE TABLE IF NOT EXISTS Parametri (
    ID           INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT,
    ProcentZaPD  NUMERIC(2, 0),
    ProcentZaDDV NUMERIC(2, 0)
);

-- Users who may log in; Password holds a salted hash, never the password.
CREATE TABLE IF NOT EXISTS Korisnici (
    ID       INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT,
    UserName NVARCHAR(50) NOT NULL,
    Password NVARCHAR(50) NOT NULL,
    Opis     NVARCHAR(50)
);
CREATE UNIQUE INDEX IF NOT EXISTS KorisniciUserNamePassword ON Korisnici (UserName, Password);

-- Payment items. The payment date and the period stay empty text until the item is filed.
CREATE TABLE IF NOT EXISTS Transakcii (
    ID                     INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT,
    DatumNaPlacanje        CHAR(8),
    DatumPeriodOd          CHAR(8),
    DatumPeriodDo          CHAR(8),
    IznosAvans             INTEGER,
    IznosBruto             INTEGER NOT NULL,
    IznosOdbitoci          INTEGER,
    IznosDanok             INTEGER,
    IznosNeto              INTEGER,
    IznosDDV               INTEGER,
    BrojResenieDo          TEXT,
    DatumResenieDo         CHAR(8),
    Komentar               TEXT,
    IsplakjaciZiroSmetkiID INTEGER NOT NULL,
    PrimaciZiroSmetkiID    INTEGER NOT NULL,
    TipoviPrihodiID        INTEGER NOT NULL,
    PotprihodiID           INTEGER,
    TipoviKalkulaciiID     INTEGER NOT NULL,
    TipoviPlacanjaID       INTEGER NOT NULL,
    FOREIGN KEY (IsplakjaciZiroSmetkiID) REFERENCES IsplakjaciZiroSmetki (ID),
    FOREIGN KEY (PrimaciZiroSmetkiID) REFERENCES PrimaciZiroSmetki (ID),
    FOREIGN KEY (TipoviPrihodiID) REFERENCES TipoviPrihodi (ID),
    FOREIGN KEY (TipoviKalkulaciiID) REFERENCES TipoviKalkulacii (ID),
    FOREIGN KEY (TipoviPlacanjaID) REFERENCES TipoviPlacanja (ID)
);

COMMIT;
