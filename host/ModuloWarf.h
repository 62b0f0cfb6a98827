#pragma once
// The module library as the host sees it: loaded once from the program
// folder and kept loaded for the host's whole life (the windows it opens
// live on after the export returns), its window openers listed from the
// library file and called by name.
#include <QString>
#include <QStringList>

namespace warfhost {

class ModuloWarf {
public:
    // The library file in `cartella` (ending with "/").
    explicit ModuloWarf(const QString& cartella);
    ~ModuloWarf();  // the library stays loaded: windows may still be open

    QString file() const { return file_; }
    bool esiste() const;

    // The exported functions whose names start with "Show", sorted; false
    // with an Italian message in `errore` when the file cannot be read.
    bool finestre(QStringList& nomi, QString& errore) const;

    // Loads the library (once); false with the message in `errore`.
    bool carica(QString& errore);
    // Calls the window opener `funzione` for the user and the registry row
    // `idFinestra` (the opener of the warehouse selection takes a text
    // instead, given empty). False with the message in `errore` when the
    // library or the function is missing.
    bool chiama(const QString& funzione, int utente, int idFinestra, QString& errore, int* risultato = nullptr);
    // The host's two article calls: RicercaArticoloE answers the chosen
    // article ("CODICE|EST" and two blanks, or two blanks); EditArticoloE
    // the article's ID (0 when not confirmed), code and extension then hold
    // the chosen article's. Texts cross as Windows-1252 in buffers of 31 and
    // 4 bytes. False with the message in `errore` when a function is missing.
    bool ricercaArticolo(int utente, const QString& codice, const QString& estensione, QString& risposta, QString& errore);
    bool editArticolo(int utente, QString& codice, QString& estensione, int& id, QString& errore);
    // Whether `funzione` is a window opener the library exports (loads it
    // first).
    bool haFunzione(const QString& funzione, QString& errore);
    // Whether the library exports the article call `funzione` (loads it
    // first).
    bool haChiamataArticolo(const QString& funzione, QString& errore);

private:
    bool trovaEsportata(const QString& funzione, const QStringList& nomi, QString& errore);

    QString file_;
    void* handle_ = nullptr;
};

} // namespace warfhost
