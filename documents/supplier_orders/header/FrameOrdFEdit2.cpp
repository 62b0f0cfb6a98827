#include "documents/supplier_orders/header/FrameOrdFEdit2.h"

#include <QGridLayout>
#include <QHBoxLayout>

#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/register/Registro.h"
#include "platform/db/Query.h"

namespace warf {

TFrameOrdFEdit2::TFrameOrdFEdit2(QWidget* parent) : plat::Frame(parent)
{
    setObjectName(QStringLiteral("FrameOrdFEdit2"));
    auto etichetta = [this](const char* nome) {
        auto* l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(nome));
        return l;
    };
    LabelID = etichetta("LabelID");
    LabelNumero = etichetta("LabelNumero");
    LabelData = etichetta("LabelData");
    ComboTipoDoc = new QComboBox(this);
    ComboTipoDoc->setObjectName(QStringLiteral("ComboTipoDoc"));
    auto pulsante = [this](const char* nome, const QString& testo) {
        auto* b = new QPushButton(testo, this);
        b->setObjectName(QString::fromLatin1(nome));
        return b;
    };
    ButtonMemorizza = pulsante("ButtonMemorizza", QStringLiteral("&Memorizza"));
    ButtonAnnulla = pulsante("ButtonAnnulla", QStringLiteral("&Annulla"));
    ButtonTesto = pulsante("ButtonTesto", QStringLiteral("&3.Testo"));
    CheckTestoRapido = new QCheckBox(QStringLiteral("testo rapido"), this);
    CheckTestoRapido->setObjectName(QStringLiteral("CheckTestoRapido"));

    auto* g = new QGridLayout(this);
    g->addWidget(new QLabel(QStringLiteral("ID"), this), 0, 0);
    g->addWidget(LabelID, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Data / Numero"), this), 1, 0);
    g->addWidget(LabelData, 1, 1);
    g->addWidget(LabelNumero, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Tipo Doc."), this), 2, 0);
    g->addWidget(ComboTipoDoc, 2, 1, 1, 2);
    auto* pulsanti = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{ButtonMemorizza, ButtonAnnulla, ButtonTesto, CheckTestoRapido})
        pulsanti->addWidget(w);
    pulsanti->addStretch(1);
    g->addLayout(pulsanti, 3, 0, 1, 4);
    g->setColumnStretch(3, 1);
    g->setRowStretch(4, 1);
}

void TFrameOrdFEdit2::carica(const QString& id)
{
    id_ = id;
    LabelID->setText(id);
    LabelNumero->clear();
    LabelData->clear();
    ComboTipoDoc->clear();
    TTabXForm* ctx = SlotContesto ? *SlotContesto : nullptr;
    if (!ctx) return;
    try {
        ctx->IBTransaction1.startIfNeeded();
        plat::Query q(&ctx->IBDatabase1, &ctx->IBTransaction1);
        ImpostaIstruzione(q, QStringLiteral("SELECT LINEA, NDOCUMENTO, DATADOCUMENTO, TIPODOCUMENTO FROM ORDF WHERE ID = :ID"),
                          {{QStringLiteral("ID"), id.toLongLong()}});
        q.open();
        if (q.eof()) return;
        const QString linea = q.fieldByName(QStringLiteral("LINEA")).asString().trimmed();
        const QString tipo = q.fieldByName(QStringLiteral("TIPODOCUMENTO")).asString().trimmed();
        LabelNumero->setText(q.fieldByName(QStringLiteral("NDOCUMENTO")).asString());
        LabelData->setText(q.fieldByName(QStringLiteral("DATADOCUMENTO")).asString());
        q.close();
        ComboTipoDoc->addItem(QString());
        ImpostaIstruzione(q, QStringLiteral("SELECT TIPODOCUMENTO FROM TIPIDOC WHERE LINEA = :LINEA ORDER BY TIPODOCUMENTO"),
                          {{QStringLiteral("LINEA"), linea}});
        q.open();
        for (; !q.eof(); q.next()) ComboTipoDoc->addItem(q.field(0)->asString().trimmed());
        q.close();
        ComboTipoDoc->setCurrentIndex(std::max(0, ComboTipoDoc->findText(tipo)));
    } catch (const std::exception& e) {
        Errore(TestoErrore(QStringLiteral("Errore interno"), QString::fromUtf8(e.what())));
    }
}

void TFrameOrdFEdit2::SettaPerInserimento(const QString& id) { carica(id); }

void TFrameOrdFEdit2::SettaPerEditazione() { carica(IdCorrente ? *IdCorrente : id_); }

void TFrameOrdFEdit2::AbilitaControlli(bool abilita)
{
    for (QWidget* w : std::initializer_list<QWidget*>{ComboTipoDoc, ButtonMemorizza, ButtonAnnulla, ButtonTesto, CheckTestoRapido})
        w->setEnabled(abilita);
}

void TFrameOrdFEdit2::SettaFocusIniziale()
{
    if (ComboTipoDoc->isVisible()) ComboTipoDoc->setFocus();
}

QString TFrameOrdFEdit2::TipoSelezionato() const { return ComboTipoDoc->currentText().trimmed(); }

bool TFrameOrdFEdit2::Memorizza(const QString& id, TModoTestata)
{
    TTabXForm* ctx = SlotContesto ? *SlotContesto : nullptr;
    if (!ctx) return false;
    const QString tipo = TipoSelezionato();
    try {
        ctx->IBTransaction1.startIfNeeded();
        plat::Query q(&ctx->IBDatabase1, &ctx->IBTransaction1);
        ImpostaIstruzione(q, QStringLiteral("UPDATE ORDF SET TIPODOCUMENTO = :TIPO WHERE ID = :ID"),
                          {{QStringLiteral("TIPO"), tipo.isEmpty() ? QVariant() : QVariant(tipo)},
                           {QStringLiteral("ID"), id.toLongLong()}});
        q.execSQL();
        ctx->IBTransaction1.commitRetaining();
    } catch (const std::exception& e) {
        try {
            ctx->IBTransaction1.rollbackRetaining();
        } catch (const std::exception&) {
        }
        Errore(TestoErrore(QStringLiteral("Errore durante il salvataggio delle modifiche"), QString::fromUtf8(e.what())));
        return false;
    }
    return true;
}

} // namespace warf
