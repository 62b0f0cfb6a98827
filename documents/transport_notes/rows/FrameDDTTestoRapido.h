#pragma once
// The quick rows page of a note: a read-only grid of the rows stored for
// the note (RIGHEDDT, or RIGHEDDTCAR for incoming notes) straight from the
// database, with "Import" (the barcode file import of the editor) and
// "Chiudi" (back to the list), whose clicks the editor handles.
#include <QString>
#include <QWidget>

#include "platform/db/Query.h"

class QLabel;
class QPushButton;

namespace warf {

class TDataModuleLert;
class TTabXForm;
class TZynGrid;

// The layout situations of the quick rows grid, by kind.
inline constexpr int SituazioneGrigliaTestoRapidoDDTCar = 10;
inline constexpr int SituazioneGrigliaTestoRapidoDDT = 11;

class TFrameDDTTestoRapido : public QWidget {
    Q_OBJECT
public:
    explicit TFrameDDTTestoRapido(QWidget* parent = nullptr);
    ~TFrameDDTTestoRapido() override;

    // Set by the window before Inizializza.
    bool ModoCarico = false;
    TTabXForm** SlotContesto = nullptr;
    TDataModuleLert* ModuloDocumenti = nullptr;

    QWidget* PanelTop = nullptr;
    QLabel* LabelSolaLettura = nullptr;
    QPushButton* ButtonImport = nullptr;
    QPushButton* ButtonChiudi = nullptr;
    TZynGrid* GridTesto = nullptr;
    plat::Query QueryTesto;

    // Binds the query to the company archive and the grid to the user's
    // layout of the kind's quick rows.
    void Inizializza();
    // Shows the rows of the note (none with an empty ID), standing on the
    // row numbered `nriga` when given. Raises plat::DbError.
    void CaricaTestoRapido(const QString& id) { CaricaTestoRapidoSuRiga(id, QString()); }
    void CaricaTestoRapidoSuRiga(const QString& id, const QString& nriga);
    const QString& IdDDT() const { return id_; }
    // Both buttons; the editor turns them on when the page is shown.
    void AbilitaControlli(bool abilita);
    // "Import" only (off for a read-only note), with the reason shown.
    void ControlliSolaLettura(bool abilita, const QString& motivo = QString());

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void primaDiAprire();
    void primaDiChiudere();
    QString tabella() const;

    QString id_;
    bool ricerca_ = false;
    bool abilitati_ = true, importAbilitato_ = true;
};

} // namespace warf
