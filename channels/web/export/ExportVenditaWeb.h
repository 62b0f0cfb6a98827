#pragma once
// Two ";" files for web shops: the availability and net price of the
// articles stocked in the current warehouse for a price band, and the
// product feed of one brand for the e-commerce partner, one line per
// serial-numbered unit. Both in the Windows-1252 code page, lines ended by
// CR LF, a ";" inside a value written ",", each file written whole.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <map>
#include <vector>

#include "framework/entry/Apertura.h"

class QButtonGroup;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace warf {

class TDataModuleWarf;
class TDataModuleLert;

// ---------------------------------------------------------------- sales file

// "2" for a second code beginning "BG9", or "BG" and 5 characters long;
// "1" otherwise.
QString UnitaPrezzoWeb(const QString& codice2);
// The discount of the net price on the list price, in per cent to 2
// decimals; 0 when the list price is 0.
double ScontoWeb(double listino, double netto);

struct TArticoloVenditaWeb {
    QString Codice, Classe1, Codice2, Udm, Codice3, Descrizione1;
    double Disponibilita = 0, PrezzoListino = 0, PrezzoNetto = 0;
};
// The header line and one line per article.
QByteArray FileVenditaWeb(const std::vector<TArticoloVenditaWeb>& articoli);

class TExportVenditaWebForm : public TFinestraModulo {
    Q_OBJECT
public:
    explicit TExportVenditaWebForm(TDataModuleBase** slotDataModule, QWidget* parent = nullptr);

    TDataModuleWarf* DM() const;

    QComboBox* ComboClassificazione1;
    QComboBox* ComboClassificazione2;
    QLineEdit* EditFasciaNetto;
    QLineEdit* EditFileExport;
    QPushButton* ButtonFileExport;
    QButtonGroup* RadioGroupQta;   // 0 "Tutto", 1 "Qta utile > 0"
    QPushButton* ButtonEsporta;
    QPushButton* ButtonChiudi;
    QProgressBar* ProgressBar1;
    QPlainTextEdit* MemoLog;

    void Inizializzazione();
    void ComboClassificazione1Change();
    void ComboClassificazione2Change();
    void ButtonEsportaClick();

protected:
    void onClose(plat::CloseAction& action) override;

private:
    void riempi(QComboBox* lista, std::vector<std::pair<QString, QString>>& valori, int n, const QString& collegamento);
    bool collegate_ = false;
    // CODICE and DESCRIZIONE of each item, the empty first one included.
    std::vector<std::pair<QString, QString>> classi1_, classi2_;
};

// ---------------------------------------------------------------- product feed

// What a unit of the feed reads: the serial, its article, the article's
// second register row and the classification texts (DESCRIZIONE1 of the
// rows matched, by list number 1 to 16; a list not matched is empty).
struct TUnitaRamotel {
    QString Barcode, Codice, Estensione, Descrizione1;
    QString Classificazione7, Info7, Info8, Info9, Info10, Info11;  // of ANAMAG2
    std::array<QString, 17> C;  // C[1] .. C[16]
};
// The 48 names of the header.
QStringList IntestazioneRamotel();
// The 48 fields of a unit.
QStringList CampiRamotel(const TUnitaRamotel& u);
QByteArray FileProdottiRamotel(const std::vector<TUnitaRamotel>& unita);

class TExpRamotelForm : public TFinestraModulo {
    Q_OBJECT
public:
    explicit TExpRamotelForm(TDataModuleBase** slotDataModule, QWidget* parent = nullptr);

    TDataModuleLert* DM() const;

    QLineEdit* EditFile;
    QPushButton* ButtonFile;
    QComboBox* ComboBoxMarchio;
    QPushButton* ButtonMarchio;
    QPushButton* ButtonGenera;

    void Inizializzazione();
    void ButtonGeneraClick();
    // The units of the brand (its DESCRIZIONE), by article and serial.
    std::vector<TUnitaRamotel> LeggiUnita(const QString& marchio);

protected:
    void onClose(plat::CloseAction& action) override;

private:
    QStringList marchi_;  // DESCRIZIONE of each item
};

int ApriExportVenditaWebFormX(int utente, int idFinestra);
int ApriExpRamotelFormX(int utente, int idFinestra);

} // namespace warf
