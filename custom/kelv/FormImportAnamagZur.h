#pragma once
// The Bexoni article import: a first pass completes the model and variant
// lists and checks group, season and sub-season of every line; only when
// it found no error a second pass creates one article per size of each
// line's size set, all of them or none. A second import writes each
// model's line into its articles.
#include <QCheckBox>
#include <QPushButton>

#include "custom/kelv/FinestraKelv.h"
#include "custom/kelv/LettoriKelv.h"

namespace warf {

class TFormImportAnamagZur : public TFinestraKelv {
    Q_OBJECT
public:
    TFormImportAnamagZur(TDataModuleBase** slotDataModule, const TStrumentoCliente& strumento, QWidget* parent = nullptr);

    QPushButton* ButtonCreaCampioneFile;
    QPushButton* ButtonCreaCampioneFileInfo1;
    QCheckBox* CheckSaltaPrimaRiga;
    QPushButton* ButtonImportAnamag;
    QPushButton* ButtonImportAnamagInfo1;
    QPushButton* ButtonChiudi;

    void ButtonImportAnamagClick();
    void ButtonImportAnamagInfo1Click();
    void ButtonCreaCampioneFileClick();
    void ButtonCreaCampioneFileInfo1Click();
    void ButtonChiudiClick() { close(); }

    // Inserts one article, not committed; on failure the statement file,
    // the log line and false.
    bool CodificaInAnaMAg(const QString& codice, const QString& codice2, const QString& codice3, const QString& estensione,
                          const QString& descrizione, const QString& c1, const QString& c2, const QString& c3,
                          const QString& c4, const QString& c5, const QString& c6);

    static QString IntestazioneArticoli();
    static QString IntestazioneLinee();

private:
    // First pass over one line; the errors it found.
    int classificazioni(const TRigaArticolo& r);
    // Second pass over one line.
    void articoli(const TRigaArticolo& r, int numero, int& importati, int& falliti, int& presenti);
};

TFinestraModulo* CreaFormImportAnamagZur(TDataModuleBase** slot, const TStrumentoCliente& s);

} // namespace warf
