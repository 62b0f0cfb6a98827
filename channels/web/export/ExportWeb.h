#pragma once
// The article register exported to the web site: the catalogue file of
// the articles on sale, the class and group files, their FTP upload, the
// helper program that makes the site process them, and the history of the
// runs (STOWEB); with its settings dialog and one maintenance command of
// a customer's articles.
//
// The files are written in the Windows-1252 code page, lines ended by
// CR LF, every field followed by ";"; a ";" inside a value becomes ","
// and a line break a blank, so that no value shifts the fields after it.
#include <QByteArray>
#include <QDialog>
#include <QString>
#include <array>
#include <vector>

#include "framework/db/Schema.h"
#include "framework/entry/Apertura.h"

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QButtonGroup;

namespace plat {
class Database;
}

namespace warf {

class TDataModuleWarf;

// STOWEB, the history of the exports, and its generator of ids.
void DichiaraSchemaExportWeb(Schema& schema);

// Lines of ";"-separated values in Windows-1252, each ended by CR LF, every
// value cleaned (";" to ",", a line break to a blank); with `chiuse` every
// value is followed by ";", otherwise the values are joined by it.
QByteArray RigheWeb(const std::vector<QStringList>& righe, bool chiuse);

// A price as the site reads it: the shortest form, "." for decimals, no
// thousands separator.
QString NumeroWeb(double valore);

// An article of the catalogue, as read (NULL as empty, a missing price 0).
struct TArticoloWeb {
    QString Codice, Estensione, Codice2, Descrizione1, Descrizione2, Udm;
    std::array<QString, 6> Classificazioni;
    double PrezzoListinoFornitore = 0, PrezzoVendita = 0;
    QString CodicePrecedente, EstCodicePrecedente, CodiceSostituente, EstCodiceSostituente;
};
// The catalogue: one line of 24 fields per article, in order.
QByteArray FileArticoliWeb(const std::vector<TArticoloWeb>& articoli);
// "Classi.csv" and "Gruppi.csv": DESCRIZIONE and DESCRIZIONE1 of each
// classification row.
QByteArray FileClassificazioniWeb(const std::vector<std::array<QString, 2>>& righe);

// "-COMPATIBILE" appended to the descriptions of the articles of extension
// 12 and 13 that lack it, a description too long cut to 38 characters
// first; one statement block in a no-wait transaction of its own,
// committed at its end. The articles changed and those of them cut.
struct TEsitoCompatibile {
    qint64 Elaborati = 0, Troncati = 0;
};
TEsitoCompatibile AssegnaCompatibile(plat::Database& db);

class TExportWebForm : public TFinestraModulo {
    Q_OBJECT
public:
    explicit TExportWebForm(TDataModuleBase** slotDataModule, QWidget* parent = nullptr);

    TDataModuleWarf* DM() const;

    QCheckBox* CheckBoxClassGrupp;
    QPushButton* ButtonExport;
    QPushButton* ButtonImpostazioni;
    QPushButton* ButtonAssegna;
    QPushButton* ButtonChiudi;
    QPlainTextEdit* MemoRiepilogo;
    QPlainTextEdit* MemoAssegnazione;

    void Inizializzazione();
    void ButtonExportClick();
    void ButtonAssegnaClick();
    void ButtonImpostazioniClick();

    // The articles of the last export (-1 when it stopped before the file).
    qint64 UltimiEsportati = -1;
};

class TImpExportWebForm : public QDialog {
    Q_OBJECT
public:
    TImpExportWebForm(QWidget* owner, TTabXForm* contesto);

    QLineEdit* EditHostHttp;
    QLineEdit* EditHostFtp;
    QLineEdit* EditUser;
    QLineEdit* EditPwd;
    QButtonGroup* RadioTipoFTP;
    QCheckBox* CheckPassivo;
    QCheckBox* CheckAbilitaPHP;
    QLineEdit* EditDir;
    QLineEdit* EditWWWDir;
    QLineEdit* EditAcqFile;
    QLineEdit* EditPercorsoFileDestSms;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

    void CaricaParametri();
    void OKBtnClick();

private:
    TTabXForm* ctx_;
};

// The body of ShowElabExportWebFormX.
int ApriElabExportWebFormX(int utente, int idFinestra);

} // namespace warf
