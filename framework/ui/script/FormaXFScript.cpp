/*
 * Turns the sections of a script file into changes on a live widget tree. Applica runs three steps
 * in a fixed order; each reads its lines with LeggiSezione, cuts them with dividi and picks values
 * out with EstraiCampo or ValoreAttributo. Geometry of new and existing controls goes through
 * applicaGeometria, which has misura work out the numbers. The steps share only the file name and
 * the target, so a control made by the first is found by the later ones through its object name.
 * Lines without a usable name part, or naming an unknown control or class, are skipped, while bad
 * numbers and bad or repeated names raise through errore.
 */
#include "framework/ui/script/FormaXFScript.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTextStream>
#include <stdexcept>

#include "platform/ui/DBControls.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/Form.h"

namespace warf {

namespace {

// The message is carried as UTF-8, so whoever catches it has to read what() back as UTF-8.
[[noreturn]] void errore(const QString& testo) { throw std::runtime_error(testo.toStdString()); }

// ASCII only, with no digit in front: "Edit1" passes, while "1Edit", "Edit Due" and an empty name
// do not.
bool nomeValido(const QString& nome)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return re.match(nome).hasMatch();
}

// A value of L, T, W or H applied to the current one.
int misura(const QString& valore, int attuale)
{
    // A sign makes the value relative, so a negative position cannot be written outright. With a
    // current value of 100, "+20" gives 120, "-20" gives 80 and "20" gives 20.
    QString v = valore.trimmed();
    int segno = 0;
    if (v.startsWith(QLatin1Char('+'))) segno = 1;
    else if (v.startsWith(QLatin1Char('-'))) segno = -1;
    if (segno) v = v.mid(1);
    bool ok = false;
    // toInt accepts a sign of its own, so a second one left after the first was cut ("+-5" leaves
    // "-5") has to be refused explicitly below. An empty value, as in "L;", is refused as well.
    const int n = v.toInt(&ok);
    if (!ok || v.isEmpty() || v.startsWith(QLatin1Char('+')) || v.startsWith(QLatin1Char('-')))
        errore(QStringLiteral("'%1' is not a valid integer value").arg(valore));
    return segno ? attuale + segno * n : n;
}

// Splits a line into name and content; false for a line to ignore.
bool dividi(const QString& riga, QString& nome, QString& contenuto)
{
    // "EditUno(D0;L50;)" gives "EditUno" and "D0;L50;". The closing bracket must be the last
    // character of the line, since the last character is what gets dropped. A line with no "(" or
    // with nothing before it is ignored without an error.
    const int p = int(riga.indexOf(QLatin1Char('(')));
    if (p <= 0) return false;
    nome = riga.left(p);
    contenuto = riga.mid(p + 1);
    contenuto.chop(1);
    return true;
}

// The comparison is exact: "True" or "1" counts as false. ApplicaProprieta passes the value as
// written, so VISIBLE;True hides a control.
bool vero(const QString& v) { return v == QLatin1String("TRUE"); }

} // namespace

// The target is kept as a plain pointer, so the object must not be used once the page is gone.
TFormaXFScript::TFormaXFScript(QWidget* target, const QString& nomeFile) : NomeFile(nomeFile), Target(target) {}

void TFormaXFScript::Applica()
{
    if (NomeFile.isEmpty() || !QFile::exists(NomeFile)) return;
    // Creation comes first so that the other two sections can name the new controls. Properties
    // come last, so a VISIBLE there overrides what V0 or V1 did to the same control.
    CreaOggettiNuovi();
    ApplicaOggettiStandard();
    ApplicaProprieta();
}

// Gathers the lines in file order, without blank lines and those starting with "//". A file that
// cannot be opened gives an empty list, the same as a section that is absent.
QStringList TFormaXFScript::LeggiSezione(const QString& sezione) const
{
    QStringList righe;
    QFile f(NomeFile);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return righe;
    QTextStream in(&f);
    const QString intestazione = QLatin1Char('[') + sezione + QLatin1Char(']');
    bool dentro = false;
    while (!in.atEnd()) {
        QString r = in.readLine();
        if (r.endsWith(QLatin1Char('\r'))) r.chop(1);
        // Any line starting with "[" ends the section in progress, and the whole line must equal
        // the header apart from case. A blank before the bracket makes it an ordinary line, and
        // one after it makes it the header of some other section.
        if (r.startsWith(QLatin1Char('['))) {
            dentro = r.compare(intestazione, Qt::CaseInsensitive) == 0;
            continue;
        }
        if (!dentro || r.isEmpty() || r.startsWith(QLatin1String("//"))) continue;
        righe << r;
    }
    return righe;
}

QString TFormaXFScript::EstraiCampo(const QString& testo, int n)
{
    // "TLABEL;P1;L5;" splits into four fields, the last one empty because of the closing ";". A
    // value cannot contain a ";" itself: only the part before it would be returned.
    const QStringList campi = testo.split(QLatin1Char(';'));
    return n >= 1 && n <= campi.size() ? campi.at(n - 1) : QString();
}

// In "D0;W+20;" the key "W" is found at 3, the value starts at 4 and the next ";" is at 7, which
// gives "+20". The search respects case, so callers pass upper-case text.
QString TFormaXFScript::ValoreAttributo(const QString& chiave, const QString& attributi)
{
    const int p = int(attributi.indexOf(chiave));
    if (p < 0) return QString();
    const int inizio = p + int(chiave.size());
    const int fine = int(attributi.indexOf(QLatin1Char(';'), inizio));
    const QString v = fine < 0 ? attributi.mid(inizio) : attributi.mid(inizio, fine - inizio);
    // Null is kept for a key that does not occur; a key with nothing after it must give an empty
    // string that is not null.
    return v.isNull() ? QStringLiteral("") : v;
}

QObject* TFormaXFScript::TrovaComponente(const QString& nome) const
{
    if (nome.isEmpty()) return nullptr;
    // The search covers all descendants, so controls inside panels are found, but not the target
    // itself. Should two objects share a name, the first one met is taken.
    for (QObject* o : Target->findChildren<QObject*>())
        if (o->objectName().compare(nome, Qt::CaseInsensitive) == 0) return o;
    return nullptr;
}

// Falls back to the target for an empty number, for 0 and for a panel that does not exist or is
// not a widget, so the result is a usable parent in every case.
QWidget* TFormaXFScript::TrovaPannello(const QString& valore) const
{
    if (valore.isEmpty() || valore == QLatin1String("0")) return Target;
    auto* w = qobject_cast<QWidget*>(TrovaComponente(QStringLiteral("PANEL") + valore));
    return w ? w : Target;
}

bool TFormaXFScript::DecodificaColore(const QString& nome)
{
    return nome.compare(QLatin1String("CLBACKGROUND"), Qt::CaseInsensitive) == 0;
}

// Applies the letters present in the text and leaves the other measures as they are. With
// conPannello false the parent is not touched: a new control has already been given its own, and
// the form must keep the one it has.
void TFormaXFScript::applicaGeometria(QWidget* w, const QString& a, bool conPannello)
{
    if (conPannello && a.contains(QLatin1Char('P'))) {
        QWidget* p = TrovaPannello(ValoreAttributo(QStringLiteral("P"), a));
        if (p != w && w->parentWidget() != p) {
            // setParent hides a widget, so its state is noted before and restored after. isHidden
            // is asked rather than isVisible, which would also be false just because the page is
            // not on screen yet.
            const bool visibile = !w->isHidden();
            w->setParent(p);
            w->setVisible(visibile);
        }
    }
    // Read after the change of parent, so relative values count from the geometry the control has
    // in its new place.
    QRect g = w->geometry();
    if (a.contains(QLatin1Char('L'))) g.moveLeft(misura(ValoreAttributo(QStringLiteral("L"), a), g.left()));
    if (a.contains(QLatin1Char('T'))) g.moveTop(misura(ValoreAttributo(QStringLiteral("T"), a), g.top()));
    if (a.contains(QLatin1Char('W'))) g.setWidth(misura(ValoreAttributo(QStringLiteral("W"), a), g.width()));
    if (a.contains(QLatin1Char('H'))) g.setHeight(misura(ValoreAttributo(QStringLiteral("H"), a), g.height()));
    // Only a real change takes the control out of its layout: "W+0" leaves it managed as before.
    if (g != w->geometry()) {
        // A control under a layout keeps the place the script gave it.
        if (QWidget* p = w->parentWidget(); p && p->layout() && p->layout()->indexOf(w) >= 0) p->layout()->removeWidget(w);
        w->setGeometry(g);
    }
}

void TFormaXFScript::CreaOggettiNuovi()
{
    for (const QString& riga : LeggiSezione(QStringLiteral("OggettiNew"))) {
        QString nome, contenuto;
        if (!dividi(riga, nome, contenuto)) continue;
        // Class and attributes are accepted in any case, while the name keeps its spelling and
        // becomes the object name as written.
        contenuto = contenuto.toUpper();
        const QString classe = EstraiCampo(contenuto, 1);
        QWidget* w = nullptr;
        // Called only in the branches of a known class, so a line of another class is skipped even
        // if its name is bad or taken. It runs before the control is allocated, so raising leaves
        // nothing behind.
        auto controlla = [&] {
            if (!nomeValido(nome)) errore(QStringLiteral("\"%1\" is not a valid component name").arg(nome));
            if (TrovaComponente(nome)) errore(QStringLiteral("A component named %1 already exists").arg(nome));
        };
        if (classe == QLatin1String("TSPEEDBUTTON")) {
            controlla();
            auto* b = new plat::SpeedButton;
            b->setFlat(true);
            w = b;
        } else if (classe == QLatin1String("TDBEDIT")) {
            controlla();
            w = new plat::DBEdit;
        } else if (classe == QLatin1String("TLABEL")) {
            controlla();
            w = new QLabel;
        } else if (classe == QLatin1String("TEDIT")) {
            controlla();
            w = new QLineEdit;
        } else if (classe == QLatin1String("TDBCHECKBOX")) {
            controlla();
            w = new plat::DBCheckBox;
        } else {
            continue;
        }
        w->setObjectName(nome);
        // Owned by the target until a panel becomes its parent; without P it
        // stays hidden.
        w->setParent(Target);
        w->hide();
        const int p = int(contenuto.indexOf(QLatin1Char(';')));
        const QString attributi = p < 0 ? QString() : contenuto.mid(p + 1);
        // At least one ";" must follow the first attribute. "X(TLABEL;P1)" leaves "P1" here and
        // the label stays hidden on the target, whereas "X(TLABEL;P1;)" places and shows it.
        if (!attributi.contains(QLatin1Char(';'))) continue;
        if (attributi.contains(QLatin1Char('P'))) {
            w->setParent(TrovaPannello(ValoreAttributo(QStringLiteral("P"), attributi)));
            // Has to follow setParent, which hides the control again.
            w->show();
        }
        // Also applied without P, so such a control has its geometry although hidden. If a number
        // is malformed this raises with the control already parented: it stays on the page, owned.
        applicaGeometria(w, attributi, false);
    }
}

void TFormaXFScript::ApplicaOggettiStandard()
{
    for (const QString& riga : LeggiSezione(QStringLiteral("OggettiStandard"))) {
        QString nome, contenuto;
        if (!dividi(riga, nome, contenuto)) continue;
        nome = nome.toUpper();
        contenuto = contenuto.toUpper();
        // FORM stands for the target, which TrovaComponente does not find.
        if (nome == QLatin1String("FORM")) {
            if (contenuto.contains(QLatin1String("V0"))) Target->hide();
            if (contenuto.contains(QLatin1String("V1"))) Target->show();
            // For the form a V0 rules out geometry and window state even when V1 is there too; for
            // a control, below, the state it ends in decides.
            if (!contenuto.contains(QLatin1String("V0")) && contenuto.contains(QLatin1String("D0"))) {
                applicaGeometria(Target, contenuto, false);
                if (auto* f = qobject_cast<plat::Form*>(Target); f && contenuto.contains(QLatin1Char('S'))) {
                    const QString s = ValoreAttributo(QStringLiteral("S"), contenuto);
                    if (s == QLatin1String("1")) f->setWindowState(Qt::WindowNoState);
                    else if (s == QLatin1String("2")) f->setWindowState(Qt::WindowMinimized);
                    else if (s == QLatin1String("3")) f->setWindowState(Qt::WindowMaximized);
                }
            }
            continue;
        }
        auto* w = qobject_cast<QWidget*>(TrovaComponente(nome));
        if (!w || contenuto.isEmpty()) continue;
        // V0 is applied before V1, so a line with both ends shown and may then be moved. A hidden
        // control keeps its geometry, whether this line or something earlier hid it.
        if (contenuto.contains(QLatin1String("V0"))) w->hide();
        if (contenuto.contains(QLatin1String("V1"))) w->show();
        if (!w->isHidden() && contenuto.contains(QLatin1String("D0"))) applicaGeometria(w, contenuto, true);
    }
}

void TFormaXFScript::ApplicaProprieta()
{
    for (const QString& riga : LeggiSezione(QStringLiteral("ProprietaOggettiStandard"))) {
        QString nome, contenuto;
        if (!dividi(riga, nome, contenuto)) continue;
        QObject* o = TrovaComponente(nome);
        if (!o || contenuto.isEmpty()) continue;
        // Only the property name is raised to upper case; the value may be a caption or a column
        // name and keeps its spelling.
        const QString proprieta = EstraiCampo(contenuto, 1).toUpper();
        const QString valore = EstraiCampo(contenuto, 2);
        auto* w = qobject_cast<QWidget*>(o);
        if (!w) continue;
        auto sorgente = [&]() -> plat::DataSource* {
            // Only a data source of the target binds a control.
            return qobject_cast<plat::DataSource*>(TrovaComponente(valore));
        };
        // There are just two outcomes: CLBACKGROUND gives the control its own Window colour as
        // background, and any other name, clRed for instance, gives the standard Base colour of
        // the style.
        auto colore = [&](QWidget* c) {
            QPalette p = c->palette();
            p.setColor(QPalette::Base, DecodificaColore(valore) ? p.color(QPalette::Window)
                                                                 : c->style()->standardPalette().color(QPalette::Base));
            c->setPalette(p);
        };
        auto tabStop = [&](QWidget* c) { c->setFocusPolicy(vero(valore) ? Qt::StrongFocus : Qt::NoFocus); };
        // The data-aware types are tried before QLineEdit and QAbstractButton, so that they reach
        // their binding properties even if they are one of those too. A property that the matching
        // branch does not list is ignored.
        if (auto* c = qobject_cast<plat::DBCheckBox*>(w)) {
            if (proprieta == QLatin1String("CAPTION")) c->setText(valore);
            else if (proprieta == QLatin1String("VISIBLE")) c->setVisible(vero(valore));
            else if (proprieta == QLatin1String("TABSTOP")) tabStop(c);
            else if (proprieta == QLatin1String("READONLY")) c->setReadOnly(vero(valore));
            else if (proprieta == QLatin1String("COLOR")) colore(c);
            else if (proprieta == QLatin1String("DATASOURCE")) c->setDataSource(sorgente());
            else if (proprieta == QLatin1String("DATAFIELD")) c->setDataField(valore);
            else if (proprieta == QLatin1String("VALUECHECKED")) c->setValueChecked(valore);
            else if (proprieta == QLatin1String("VALUEUNCHECKED")) c->setValueUnchecked(valore);
        } else if (auto* e = qobject_cast<plat::DBEdit*>(w)) {
            if (proprieta == QLatin1String("VISIBLE")) e->setVisible(vero(valore));
            else if (proprieta == QLatin1String("TABSTOP")) tabStop(e);
            else if (proprieta == QLatin1String("READONLY")) e->setReadOnly(vero(valore));
            else if (proprieta == QLatin1String("COLOR")) colore(e);
            else if (proprieta == QLatin1String("DATASOURCE")) e->setDataSource(sorgente());
            else if (proprieta == QLatin1String("DATAFIELD")) e->setDataField(valore);
        } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
            if (proprieta == QLatin1String("TEXT")) e->setText(valore);
            else if (proprieta == QLatin1String("VISIBLE")) e->setVisible(vero(valore));
            else if (proprieta == QLatin1String("TABSTOP")) tabStop(e);
            else if (proprieta == QLatin1String("READONLY")) e->setReadOnly(vero(valore));
            else if (proprieta == QLatin1String("COLOR")) colore(e);
        } else if (auto* l = qobject_cast<QLabel*>(w)) {
            if (proprieta == QLatin1String("CAPTION")) l->setText(valore);
            else if (proprieta == QLatin1String("VISIBLE")) l->setVisible(vero(valore));
        } else if (auto* b = qobject_cast<QAbstractButton*>(w); b && !qobject_cast<QCheckBox*>(w)) {
            // Reached by push buttons and radio buttons alike. A QCheckBox that is not a
            // DBCheckBox is kept out and takes no property.
            if (proprieta == QLatin1String("CAPTION")) b->setText(valore);
            else if (proprieta == QLatin1String("VISIBLE")) b->setVisible(vero(valore));
        }
    }
}

} // namespace warf
