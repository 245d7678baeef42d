-- Journal list database (dane/lista_czasopism.mdb); filled from a tab-separated file.
CREATE TABLE wersja (wersja VARCHAR(20));
INSERT INTO wersja VALUES ('1.0.0.0');
CREATE TABLE lista_ministerstwa (
  czasopismo VARCHAR(255), punkty VARCHAR(10), rodzaj INTEGER, skrot VARCHAR(255), issn VARCHAR(20));
CREATE INDEX lista_ministerstwa_czasopismo ON lista_ministerstwa (czasopismo);
