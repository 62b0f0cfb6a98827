#pragma once
// The KELV article model's data window: the classification lists filled
// from the classification file and from the master file (four modes), the
// registry's classification values converted from list codes to short
// codes, and the two article creations, from the master file's lines and
// from a models file.
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QGroupBox>
#include <QSet>
#include <functional>
#include <memory>

#include "custom/kelv/FinestraKelv.h"
#include "custom/kelv/LettoriKelv.h"
#include "custom/kelv/ListeKelv.h"

namespace warf {

class TDataModuleLert;
class TInfoElabForm;
struct TRigaMasterfile;
struct TRigaClassificazioni;

class TFormImportaClassKELV : public TFinestraKelv {
    Q_OBJECT
public:
    TFormImportaClassKELV(TDataModuleBase** slotDataModule, const TStrumentoCliente& strumento, QWidget* parent = nullptr);
    ~TFormImportaClassKELV() override;

    QPushButton* ButtonImportClassificazioni;
    QGroupBox* RadioModoImport;
    QRadioButton* ModoImport[4];
    QPushButton* ButtonHelp;
    QPushButton* ButtonImportClassMasterfile;
    QPushButton* ButtonCreaArticoliMasterfile;
    QCheckBox* CheckCollegaClass2AClass1;
    QPushButton* ButtonCreaArtDaModelli;
    QPushButton* ButtonCreaArtDaModelliHelp;
    QPushButton* Button1;
    QPushButton* ButtonChiudi;

    ModoMasterfile Modo() const;
    void ImpostaModo(ModoMasterfile m);

    void ButtonImportClassificazioniClick();
    void ButtonImportClassMasterfileClick();
    void Button1Click();
    void ButtonHelpClick();
    void ButtonCreaArticoliMasterfileClick();
    void ButtonCreaArtDaModelliClick();
    void ButtonCreaArtDaModelliHelpClick();
    void ButtonChiudiClick() { close(); }

    // One master-file line of the article creation; true when every size
    // of the line exists or was created.
    bool BarcodeCodiceArtSerialeKELV2(const QString& seriale, const QString& tagliaOperativa, const QString& ean,
                                      const QString& descrizione, const QString& taglia);
    // The window's own decoders of a serial, each level linked to the one
    // above; empty when not decodable.
    QString DecodificaCodiceArticoloKELV(const QString& seriale);
    QString DecodificaDescrizioneKELV(const QString& seriale);
    QString DecodificaClassificazione2KELV(const QString& seriale);
    QString DecodificaClassificazione3KELV(const QString& seriale);
    QString DecodificaClassificazione4KELV(const QString& seriale);

    // The texts of the two help messages.
    static QString TestoHelp();
    static QString TestoHelpModelli();

private:
    // The four levels of a serial by the linked look-ups.
    struct LivelliSeriale {
        std::optional<TRigaListaKelv> gruppo, stagione, modello, variante;
    };
    LivelliSeriale livelliCollegati(const QString& seriale, int finoA);
    // The articles of a code as the run's transaction sees them: their
    // sizes compared as the archive does, and the first third code found.
    struct ArticoliDelCodice {
        QSet<QString> estensioni;
        QString codice3;
    };
    ArticoliDelCodice articoliDelCodice(const QString& codice);

    // The shared run of the two imports: the file, the count, the progress
    // window and the pass over the lines after the header.
    void importa(const QString& etichetta, const std::function<void(const QString& riga)>& perRiga,
                 const std::function<void()>& fine);
    // A level of a line: looked up, inserted when missing; its CODICE, or
    // none when it could not be inserted (failure counted and logged).
    std::optional<int> livello(const std::function<std::optional<int>()>& cerca, const std::function<int()>& inserisci,
                               const QString& rigaErrore, bool erroreSql, bool conMessaggio = false);
    void rigaClassificazioni(const TRigaClassificazioni& r);
    void rigaMasterfile(const TRigaMasterfile& r, ModoMasterfile modo);

    int inseriti_ = 0, falliti_ = 0;
    ModoMasterfile modoArticoli_ = ModoMasterfile::KelvGroup;
};

TFinestraModulo* CreaFormImportaClassKELV(TDataModuleBase** slot, const TStrumentoCliente& s);

} // namespace warf
