#pragma once
// The import and exchange commands of the list window: "Import z pliku tekstowego" (the import
// window), "Eksport wykazu do pliku *xml", "Import wykazu z utworzonego pliku *.xml" and
// "eksport do arkusza".

#include <QObject>
#include <functional>
#include <optional>

namespace velmira {

class ListaCzasopism;
class Tf_import_wykazu;
class Tf_main;
class Tf_wykazy;

// A file chosen in the file chooser: its name field, its folder and the file it points at.
struct WybranyZbior {
    QString nazwa;
    QString katalog;
    QString sciezka;
};

class OknaImportu : public QObject {
    Q_OBJECT
public:
    // Creates the import window and wires the four commands into the list window.
    OknaImportu(Tf_main& f_main, Tf_wykazy& wykazy, ListaCzasopism& lista);

    Tf_import_wykazu* f_import_wykazu() const { return m_import; }

    void importTekstu(Tf_wykazy& w);
    void eksportXml(Tf_wykazy& w);
    void importXml(Tf_wykazy& w);
    void eksportArkusza(Tf_wykazy& w);

    // How a file is chosen: caption, mask, button caption, name panel shown, initial name
    // (the file chooser `Tf_otworz` by default).
    std::function<std::optional<WybranyZbior>(const QString& tytul, const QString& maska, const QString& przycisk,
                                              bool poleNazwy, const QString& nazwa)>
        wybierz;
    // How the import window is shown (modally by default).
    std::function<int(Tf_import_wykazu&)> pokazImport;

private:
    Tf_main& m_main;
    ListaCzasopism& m_lista;
    Tf_import_wykazu* m_import;
};

}  // namespace velmira
