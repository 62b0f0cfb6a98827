#pragma once
// Page 1 "Distinta" of the article register: the bill of materials of the
// current article (single- or multi-level), its row operations and the
// tools that work on a whole bill (copy onto another article, onto the
// other extensions of the code, quick replacement of a component, print,
// alternative wordings).
#include <QStackedWidget>
#include <QTableView>

#include "articles/bom/FrameMagDistinta.h"
#include "platform/db/Query.h"
#include "platform/ui/DataSource.h"

namespace warf {

class TMagForm;

class TPaginaDistinta : public QWidget {
    Q_OBJECT
public:
    TPaginaDistinta(TMagForm* mag, QWidget* parent);
    // Once the register's data module and context are there.
    void Inizializza();

    TMagForm* Mag;
    QStackedWidget* NotebookDistintEdit;
    TFrameMagDistintaEdit1* FrameMagDistintaEdit1_1;
    TFrameMagDistintaEdit2* FrameMagDistintaEdit2_1;
    TFrameMagDistintaPulsanti* FrameMagDistintaPulsanti1;
    QTableView* GridDistint;
    plat::Query QueryDistint;
    plat::DataSource SourceDistint;

    int StatoDistinta = 0;
    QString NRigaDistinta, ComponenteInModifica, EstensioneInModifica, QuantitaInModifica;
    bool MultiLivello() const;

    // The page shown (NoteBookMagPageChanged).
    void PaginaMostrata();
    void DisabilitaEditazione();
    void VaiADistinta();
    void SettaggioInterfacciaDistinta(int stato);
    void NotebookDistintEditPageChanged();
    void QueryDistintAfterOpen();
    void FrameMagDistintaPulsanti1ComboLivelloSelect();
    void FrameMagDistintaPulsanti1ButtonNuovoClick();
    void FrameMagDistintaPulsanti1ButtonEditaClick();
    void FrameMagDistintaPulsanti1ButtonMemorizzaClick();
    void FrameMagDistintaPulsanti1ButtonAnnullaClick();
    void FrameMagDistintaPulsanti1ButtonEliminaClick();
    void FrameMagDistintaPulsanti1ButtonAzzeraTuttoClick();
    void FrameMagDistintaPulsanti1ButtonChiudiClick();

    // Tools.
    void FrameMagDistintaEdit1_1ButtonDuplicaDistintaSuClick();
    void FrameMagDistintaEdit1_1ButtonMoltiplicaDistintaEstensioneClick();
    void FrameMagDistintaEdit1_1ButtonSostituzioneComponenteClick();
    void FrameMagEdit1_1ButtonStampaDistintaClick();
    // The article's bill copied onto the destination (which must have
    // none); all rows or none. False after its message.
    bool DuplicaDistinta(const QString& codice, const QString& estensione, const QString& codiceDest,
                         const QString& estensioneDest);
    // Deletes the article's bill rows; false after its message.
    bool AzzeraDistinta(const QString& codice, const QString& estensione);

    // The current article (code, extension empty when none).
    QString Codice() const;
    QString Estensione() const;

private:
    void riapri(int riga = -1, const QString& nRiga = QString());
    bool rinumera();
    QString testoQuantita() const;
    // The current row when it is one of the article's own (its number in
    // NRigaDistinta); false after the warning otherwise.
    bool rigaPropria(const QString& avviso);
    int decimali_ = 2;
};

} // namespace warf
